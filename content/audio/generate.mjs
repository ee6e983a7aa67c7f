// Renders the game's music and sound effects from the scores in scores/ into clips/<key>.ogg, the
// files the cooker puts in the asset folder at their keys. Each score becomes a General MIDI file
// (midi/<key>.mid, kept for listening and editing), is played by FluidSynth through the FluidR3 GM
// soundfont (Debian package fluid-soundfont-gm), then finished here:
//   - music ("loop": true) is rendered with its reverb tail, and the tail is added back onto the start,
//     which is exactly what the start sounds like when the track repeats: the loop has no seam;
//   - effects are cut where their sound has died away, with a short fade;
//   - music is brought to -16 LUFS (ITU-R BS.1770 integrated loudness), effects to a peak no higher
//     than the quietest music peak;
//   - the result is encoded as OGG Vorbis with the key as its TITLE, which the game reads as the
//     clip's name.
// Run `node generate.mjs` in this folder (needs fluidsynth, fluid-soundfont-gm and vorbis-tools);
// `node generate.mjs --pictures DIR` also draws a spectrogram of each clip with sox. The build never
// runs this: the OGG files are committed.
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';

const HERE = fileURLToPath(new URL('.', import.meta.url));
const SOUNDFONT = '/usr/share/sounds/sf2/FluidR3_GM.sf2';
const RATE = 44100;
const TICKS = 480;                 // MIDI ticks per beat
const MUSIC_LUFS = -16;
const PEAK_CEILING_DB = -1;        // no clip may peak above this
const EFFECT_PEAK_MARGIN_DB = 1;   // effects peak this far below the quietest music peak

// ---- Scores -------------------------------------------------------------------------------------

const DEGREE_SEMITONES = { 1: 0, 2: 2, 3: 4, 4: 5, 5: 7, 6: 9, 7: 11 };
const NOTE_NAMES = { C: 0, D: 2, E: 4, F: 5, G: 7, A: 9, B: 11 };

function fail(file, message) {
  throw new Error(`${file}: ${message}`);
}

// "D4" -> 62, "Bb3" -> 58
function midiNoteOf(name, file) {
  const m = /^([A-G])([#b]?)(-?\d)$/.exec(name);
  if (!m) fail(file, `"${name}" is not a note name such as D4 or Bb3`);
  return 12 * (Number(m[3]) + 1) + NOTE_NAMES[m[1]] + (m[2] === '#' ? 1 : m[2] === 'b' ? -1 : 0);
}

// A scale degree written as in jianpu: 1-7, # or b, ' for each octave up, , for each octave down.
function semitonesOf(degree, where) {
  const m = /^([#b]?)([1-7])([',]*)$/.exec(degree);
  if (!m) fail(where, `"${degree}" is not a degree 1-7 with optional #/b and octave marks ' or ,`);
  const octaves = [...m[3]].reduce((sum, mark) => sum + (mark === "'" ? 1 : -1), 0);
  return DEGREE_SEMITONES[m[2]] + (m[1] === '#' ? 1 : m[1] === 'b' ? -1 : 0) + 12 * octaves;
}

// A line of notes: "3 5:0.5 6:0.5 ^1':2 0 | ...". A token is a degree or 0 (a rest), then :beats
// (default 1); a leading ^ adds a quick grace note from the scale step above. Bars are checked.
function parseLine(text, beatsPerBar, where) {
  const notes = [];
  let time = 0;
  let barStart = 0;
  let bar = 1;
  for (const token of text.trim().split(/\s+/)) {
    if (token === '|') {
      if (Math.abs(time - barStart - beatsPerBar) > 1e-6)
        fail(where, `bar ${bar} lasts ${time - barStart} beats, not ${beatsPerBar}`);
      barStart = time;
      bar += 1;
      continue;
    }
    const m = /^(\^?)([^:]+)(?::([\d.]+))?$/.exec(token);
    if (!m) fail(where, `"${token}" is not a note`);
    const beats = m[3] === undefined ? 1 : Number(m[3]);
    if (!(beats > 0)) fail(where, `"${token}" lasts no time`);
    if (m[2] !== '0') notes.push({ time, beats, semitones: semitonesOf(m[2], where), grace: m[1] === '^' });
    time += beats;
  }
  if (Math.abs(time - barStart - beatsPerBar) > 1e-6 && time !== barStart)
    fail(where, `bar ${bar} lasts ${time - barStart} beats, not ${beatsPerBar}`);
  return { notes, beats: time };
}

// The next degree above in the five-note scale, for grace notes.
function pentatonicStepAbove(semitones) {
  const steps = [0, 2, 4, 7, 9, 12];
  const octave = Math.floor(semitones / 12) * 12;
  const within = semitones - octave;
  const above = steps.find((s) => s > within);
  return octave + above;
}

// A pattern of chord-tone indices with lengths: "0:2 2 3" -> [{index 0, beats 2}, ...].
function parsePattern(text, where) {
  return text.trim().split(/\s+/).map((token) => {
    const m = /^(\d+|-)(?::([\d.]+))?$/.exec(token);
    if (!m) fail(where, `"${token}" is not a chord-tone index with an optional :beats`);
    return { index: m[1] === '-' ? -1 : Number(m[1]), beats: m[2] === undefined ? 1 : Number(m[2]) };
  });
}

function lcg(seed) {
  let state = seed >>> 0;
  return () => {
    state = (Math.imul(state, 1664525) + 1013904223) >>> 0;
    return state / 2 ** 32;
  };
}

// Every note of the score, in beats from its start: {part, time, beats, key, velocity}.
function expandScore(score, file) {
  const beatsPerBar = score.beatsPerBar ?? 4;
  const tonic = midiNoteOf(score.tonic, file);
  const random = lcg(score.seed ?? 7);
  const events = [];
  const add = (part, time, beats, semitones, accent = 0) => {
    const setting = score.parts[part];
    const spread = setting.humanize ?? 6;
    const velocity = Math.round(setting.velocity + accent + (random() * 2 - 1) * spread);
    events.push({ part, time, beats, key: tonic + (setting.transpose ?? 0) + semitones,
                  velocity: Math.max(1, Math.min(127, velocity)) });
  };
  let offset = 0;
  for (const name of score.form) {
    const section = score.sections[name];
    if (!section) fail(file, `form names section "${name}", which is not in "sections"`);
    const chords = (section.chords ?? '').trim().split(/\s+/).filter(Boolean);
    let length = chords.length * beatsPerBar;
    for (const part of Object.keys(score.parts)) {
      const where = `${file}: sections.${name}.${part}`;
      const setting = score.parts[part];
      if (setting.role === 'line') {
        if (section[part] === undefined) continue;
        const line = parseLine(section[part], beatsPerBar, where);
        length = Math.max(length, line.beats);
        for (const note of line.notes) {
          const accent = Math.abs(note.time % beatsPerBar) < 1e-6 ? 6 : 0;
          if (note.grace) {
            const grace = Math.min(0.125, note.beats / 3);
            add(part, offset + note.time, grace, pentatonicStepAbove(note.semitones), -10);
            add(part, offset + note.time + grace, note.beats - grace, note.semitones, accent);
          } else {
            add(part, offset + note.time, note.beats * (setting.legato ?? 0.95), note.semitones, accent);
          }
        }
        continue;
      }
      const pattern = parsePattern(section[`${part}Pattern`] ?? setting.pattern, `${where}Pattern`);
      chords.forEach((chordName, bar) => {
        const chord = score.chords[chordName];
        if (!chord) fail(file, `sections.${name}.chords names chord "${chordName}", which is not in "chords"`);
        const tones = chord.map((degree) => semitonesOf(degree, `${file}: chords.${chordName}`));
        let time = 0;
        for (let i = 0; time < beatsPerBar - 1e-6; i = (i + 1) % pattern.length) {
          const step = pattern[i];
          const beats = Math.min(step.beats, beatsPerBar - time);
          const start = offset + bar * beatsPerBar + time;
          if (setting.role === 'pad') {
            for (const tone of tones.slice(setting.from ?? 0)) add(part, start, beats * 0.98, tone);
          } else if (step.index >= 0) {
            add(part, start, beats * (setting.legato ?? 1.5), tones[step.index % tones.length],
                time === 0 ? 6 : 0);
          }
          time += step.beats;
        }
      });
    }
    offset += length;
  }
  return { events, beats: offset };
}

// ---- MIDI -------------------------------------------------------------------------------------

function varLength(value) {
  const bytes = [value & 0x7f];
  for (let v = value >>> 7; v > 0; v >>>= 7) bytes.unshift((v & 0x7f) | 0x80);
  return bytes;
}

// A format 0 file: tempo, each part's programme and controllers on its own channel, the notes, and a
// last controller message after `tailBeats` so the renderer plays the reverb out.
function midiFile(score, expanded, tailBeats) {
  const channelOf = {};
  const messages = [];   // [tick, order, bytes]
  Object.entries(score.parts).forEach(([part, setting], i) => {
    const channel = i >= 9 ? i + 1 : i;   // channel 10 is percussion
    channelOf[part] = channel;
    messages.push([0, 0, [0xc0 | channel, setting.program]]);
    messages.push([0, 0, [0xb0 | channel, 7, setting.volume ?? 100]]);
    messages.push([0, 0, [0xb0 | channel, 10, setting.pan ?? 64]]);
    messages.push([0, 0, [0xb0 | channel, 91, setting.reverb ?? 50]]);
    messages.push([0, 0, [0xb0 | channel, 93, setting.chorus ?? 0]]);
  });
  for (const e of expanded.events) {
    const channel = channelOf[e.part];
    const on = Math.round(e.time * TICKS);
    const off = Math.max(on + 1, Math.round((e.time + e.beats) * TICKS));
    messages.push([on, 2, [0x90 | channel, e.key, e.velocity]]);
    messages.push([off, 1, [0x80 | channel, e.key, 0]]);
  }
  messages.push([Math.round((expanded.beats + tailBeats) * TICKS), 3, [0xb0, 121, 0]]);
  messages.sort((a, b) => a[0] - b[0] || a[1] - b[1]);
  const microseconds = Math.round(60e6 / score.bpm);
  const track = [0, 0xff, 0x51, 3, (microseconds >> 16) & 0xff, (microseconds >> 8) & 0xff, microseconds & 0xff];
  let last = 0;
  for (const [tick, , bytes] of messages) {
    track.push(...varLength(tick - last), ...bytes);
    last = tick;
  }
  track.push(0, 0xff, 0x2f, 0);
  const header = [0x4d, 0x54, 0x68, 0x64, 0, 0, 0, 6, 0, 0, 0, 1, TICKS >> 8, TICKS & 0xff];
  const length = [(track.length >>> 24) & 0xff, (track.length >>> 16) & 0xff, (track.length >>> 8) & 0xff, track.length & 0xff];
  return Buffer.from([...header, 0x4d, 0x54, 0x72, 0x6b, ...length, ...track]);
}

// ---- Audio ------------------------------------------------------------------------------------

// A 32-bit float stereo WAV as written by FluidSynth: [left, right] Float32Arrays.
function readFloatWav(path) {
  const data = readFileSync(path);
  let at = 12;
  let channels = 2;
  while (at + 8 <= data.length) {
    const id = data.toString('ascii', at, at + 4);
    const size = data.readUInt32LE(at + 4);
    if (id === 'fmt ') channels = data.readUInt16LE(at + 10);
    if (id === 'data') {
      const frames = Math.floor(size / 4 / channels);
      const out = [new Float32Array(frames), new Float32Array(frames)];
      for (let i = 0; i < frames; i++)
        for (let c = 0; c < 2; c++) out[c][i] = data.readFloatLE(at + 8 + 4 * (i * channels + Math.min(c, channels - 1)));
      return out;
    }
    at += 8 + size + (size & 1);
  }
  throw new Error(`${path}: no data chunk`);
}

function writePcmWav(path, [left, right], random) {
  const frames = left.length;
  const data = Buffer.alloc(44 + frames * 4);
  data.write('RIFF', 0, 'ascii');
  data.writeUInt32LE(36 + frames * 4, 4);
  data.write('WAVEfmt ', 8, 'ascii');
  data.writeUInt32LE(16, 16);
  data.writeUInt16LE(1, 20);
  data.writeUInt16LE(2, 22);
  data.writeUInt32LE(RATE, 24);
  data.writeUInt32LE(RATE * 4, 28);
  data.writeUInt16LE(4, 32);
  data.writeUInt16LE(16, 34);
  data.write('data', 36, 'ascii');
  data.writeUInt32LE(frames * 4, 40);
  for (let i = 0; i < frames; i++)
    for (let c = 0; c < 2; c++) {
      const dither = random() - random();   // triangular, one step wide
      const value = Math.round((c === 0 ? left : right)[i] * 32767 + dither);
      data.writeInt16LE(Math.max(-32768, Math.min(32767, value)), 44 + 4 * i + 2 * c);
    }
  writeFileSync(path, data);
}

// A biquad filter's coefficients from the BS.1770 analogue design, for any sample rate.
function kWeightingStages(rate) {
  const shelf = (() => {
    const G = 3.999843853973347, Q = 0.7071752369554196, f0 = 1681.974450955533;
    const K = Math.tan((Math.PI * f0) / rate), Vh = 10 ** (G / 20), Vb = Vh ** 0.4996667741545416;
    const a0 = 1 + K / Q + K * K;
    return { b: [(Vh + (Vb * K) / Q + K * K) / a0, (2 * (K * K - Vh)) / a0, (Vh - (Vb * K) / Q + K * K) / a0],
             a: [(2 * (K * K - 1)) / a0, (1 - K / Q + K * K) / a0] };
  })();
  const highPass = (() => {
    const Q = 0.5003270373238773, f0 = 38.13547087602444;
    const K = Math.tan((Math.PI * f0) / rate), a0 = 1 + K / Q + K * K;
    return { b: [1, -2, 1], a: [(2 * (K * K - 1)) / a0, (1 - K / Q + K * K) / a0] };
  })();
  return [shelf, highPass];
}

function filtered(signal, { b, a }) {
  const out = new Float64Array(signal.length);
  let x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  for (let i = 0; i < signal.length; i++) {
    const x = signal[i];
    const y = b[0] * x + b[1] * x1 + b[2] * x2 - a[0] * y1 - a[1] * y2;
    x2 = x1; x1 = x; y2 = y1; y1 = y;
    out[i] = y;
  }
  return out;
}

// Integrated loudness in LUFS: K-weighting, 400 ms blocks with 75 % overlap, the absolute gate at
// -70 LUFS and the relative gate 10 LU below the mean of the blocks that passed it.
function loudness(channels) {
  const weighted = channels.map((c) => kWeightingStages(RATE).reduce(filtered, c));
  const block = Math.round(0.4 * RATE), hop = Math.round(0.1 * RATE);
  const powers = [];
  for (let start = 0; start + block <= weighted[0].length; start += hop) {
    let sum = 0;
    for (const c of weighted) for (let i = start; i < start + block; i++) sum += c[i] * c[i];
    powers.push(sum / block);
  }
  const lufs = (p) => -0.691 + 10 * Math.log10(p);
  const mean = (list) => list.reduce((s, p) => s + p, 0) / list.length;
  const absolute = powers.filter((p) => lufs(p) > -70);
  if (absolute.length === 0) return -Infinity;
  const threshold = lufs(mean(absolute)) - 10;
  return lufs(mean(absolute.filter((p) => lufs(p) > threshold)));
}

function peakOf(channels) {
  let peak = 0;
  for (const c of channels) for (const v of c) peak = Math.max(peak, Math.abs(v));
  return peak;
}

const db = (ratio) => 20 * Math.log10(ratio);
const scaled = (channels, gain) => channels.map((c) => c.map((v) => v * gain));

// The loop: the first `frames` samples, with everything rendered after them added back at the start.
function foldedLoop(channels, frames) {
  return channels.map((c) => {
    const loop = c.slice(0, frames);
    for (let i = frames; i < c.length; i++) loop[(i - frames) % frames] += c[i];
    return loop;
  });
}

// A look-ahead peak limiter for a loop: the gain falls over 5 ms before any sample that would pass
// the ceiling and recovers over 100 ms. The loop is processed three times over and the middle copy
// kept, so the gain runs on across the loop's seam as it does when the track repeats.
function limitedLoop(channels, ceiling) {
  const frames = channels[0].length;
  const ahead = Math.round(0.005 * RATE);
  const release = Math.exp(-1 / (0.1 * RATE));
  const wanted = new Float32Array(3 * frames);
  for (let i = 0; i < 3 * frames; i++) {
    const peak = Math.max(...channels.map((c) => Math.abs(c[i % frames])));
    wanted[i] = peak > ceiling ? ceiling / peak : 1;
  }
  // Walking back from each dip, the gain ramps up to 1 over at most `ahead` samples.
  const gain = new Float32Array(3 * frames);
  let level = 1;
  for (let i = 3 * frames - 1; i >= 0; i--) {
    level = Math.min(wanted[i], level + 1 / ahead, 1);
    gain[i] = level;
  }
  let smooth = 1;
  const out = channels.map(() => new Float32Array(frames));
  for (let i = 0; i < 3 * frames; i++) {
    smooth = gain[i] < smooth ? gain[i] : gain[i] + (smooth - gain[i]) * release;
    if (i >= frames && i < 2 * frames) channels.forEach((c, k) => { out[k][i - frames] = c[i - frames] * smooth; });
  }
  return out;
}

// An effect without the silence the synthesizer leaves after it, faded over its last 20 ms.
function trimmedEffect(channels) {
  const floor = peakOf(channels) * 10 ** (-60 / 20);
  let end = channels[0].length;
  while (end > 1 && channels.every((c) => Math.abs(c[end - 1]) < floor)) end--;
  const fade = Math.min(end, Math.round(0.02 * RATE));
  return channels.map((c) => {
    const out = c.slice(0, end);
    for (let i = 0; i < fade; i++) out[end - 1 - i] *= i / fade;
    return out;
  });
}

// ---- Main -------------------------------------------------------------------------------------

function render(file, score, work) {
  const key = score.key;
  const secondsPerBeat = 60 / score.bpm;
  const expanded = expandScore(score, file);
  const tailBeats = Math.ceil((score.tailSeconds ?? 4) / secondsPerBeat);
  const midi = midiFile(score, expanded, tailBeats);
  mkdirSync(join(HERE, 'midi'), { recursive: true });
  writeFileSync(join(HERE, 'midi', `${key}.mid`), midi);
  const raw = join(work, `${key}.raw.wav`);
  execFileSync('fluidsynth', ['-ni', '-q', '-g', String(score.gain ?? 0.5), '-r', String(RATE), '-O', 'float',
                              '-T', 'wav', '-F', raw, SOUNDFONT, join(HERE, 'midi', `${key}.mid`)]);
  const rendered = readFloatWav(raw);
  if (score.loop) {
    const frames = Math.round(expanded.beats * secondsPerBeat * RATE);
    return { key, loop: true, channels: foldedLoop(rendered, frames) };
  }
  return { key, loop: false, channels: trimmedEffect(rendered) };
}

function main() {
  const picturesAt = process.argv.indexOf('--pictures');
  const pictures = picturesAt > 0 ? process.argv[picturesAt + 1] : null;
  const work = mkdtempSync(join(tmpdir(), 'tandle-audio-'));
  const scores = readdirSync(join(HERE, 'scores')).filter((f) => f.endsWith('.json')).sort();
  const clips = scores.map((name) => {
    const file = `scores/${name}`;
    const score = JSON.parse(readFileSync(join(HERE, file), 'utf8'));
    if (`${score.key}.json` !== name) fail(file, `"key" must be the file's name without .json`);
    return render(file, score, work);
  });
  const music = clips.filter((c) => c.loop);
  const ceiling = 10 ** (PEAK_CEILING_DB / 20);
  for (const clip of music) {
    // Limiting lowers the loudness a little: measure again and adjust until it holds.
    for (let pass = 0; pass < 4; pass++) {
      const gain = 10 ** ((MUSIC_LUFS - loudness(clip.channels)) / 20);
      if (Math.abs(db(gain)) < 0.05 && peakOf(clip.channels) <= ceiling * 1.0001) break;
      clip.channels = scaled(clip.channels, gain);
      if (peakOf(clip.channels) > ceiling) clip.channels = limitedLoop(clip.channels, ceiling);
    }
  }
  const musicPeak = Math.min(...music.map((c) => peakOf(c.channels)));
  for (const clip of clips.filter((c) => !c.loop))
    clip.channels = scaled(clip.channels, (musicPeak * 10 ** (-EFFECT_PEAK_MARGIN_DB / 20)) / peakOf(clip.channels));
  mkdirSync(join(HERE, 'clips'), { recursive: true });
  const random = lcg(1);
  for (const clip of clips) {
    const wav = join(work, `${clip.key}.wav`);
    writePcmWav(wav, clip.channels, random);
    const ogg = join(HERE, 'clips', `${clip.key}.ogg`);
    execFileSync('oggenc', ['-Q', '-q', '4', '-t', clip.key, '-a', 'Tandle', '-o', ogg, wav]);
    const seconds = clip.channels[0].length / RATE;
    console.log(`${clip.key}: ${seconds.toFixed(2)} s, peak ${db(peakOf(clip.channels)).toFixed(1)} dBFS, ` +
                `${clip.loop ? `${loudness(clip.channels).toFixed(1)} LUFS` : 'effect'}`);
    if (pictures) {
      mkdirSync(pictures, { recursive: true });
      execFileSync('sox', [wav, '-n', 'spectrogram', '-x', '1200', '-y', '257', '-t', clip.key,
                           '-o', join(pictures, `${clip.key}.png`)]);
    }
  }
  rmSync(work, { recursive: true, force: true });
}

main();
