// Writes pinyin.txt, the game's pinyin dictionary: one line per character of U+4E00..U+9FA5 that has a
// Mandarin reading, "字=reading,reading", most common reading first. Readings are letters plus a tone
// digit 1-5 (5 = neutral), with ü written v.
//
// Source: the single-character readings of pinyin-pro (MIT), which lists them by frequency of use.
// Run with `npm ci && node generate.mjs` in this folder; the output is committed, the build never runs this.
import { writeFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { pinyin } from 'pinyin-pro';

const FIRST = 0x4e00;
const LAST = 0x9fa5;
const OUTPUT = fileURLToPath(new URL('./pinyin.txt', import.meta.url));

// Readings fixed by hand, replacing the source's list for that character.
// 嗯: the source has only the vowel-less ng2/ng3/ng4, on which the game cannot place a tone mark; en is
//     how players type it.
const OVERRIDES = new Map([
  ['嗯', ['en4', 'en2', 'en3']],
]);

// The game places a tone mark on one of a, e, i, o, u, ü; syllables without one (m, n, ng, hm, hng) and
// the rare ê cannot be shown, so they are left out.
const DISPLAYABLE = /^[a-z]*[aeiouv][a-z]*[1-5]$/;

// pinyin-pro writes the neutral tone as 0 (or leaves it off) and ü as ü.
function toDictionaryForm(reading) {
  const withTone = /[0-4]$/.test(reading) ? reading : `${reading}0`;
  return withTone.replace(/0$/, '5').replaceAll('ü', 'v');
}

function readingsOf(character) {
  if (OVERRIDES.has(character)) return OVERRIDES.get(character);
  const source = pinyin(character, { multiple: true, type: 'array', toneType: 'num' });
  if (source.length === 0 || source[0] === character) return [];
  const readings = source.map(toDictionaryForm).filter((r) => DISPLAYABLE.test(r));
  return [...new Set(readings)];
}

const lines = [];
for (let code = FIRST; code <= LAST; code++) {
  const character = String.fromCharCode(code);
  const readings = readingsOf(character);
  if (readings.length > 0) lines.push(`${character}=${readings.join(',')}`);
}
writeFileSync(OUTPUT, `${lines.join('\n')}\n`);
console.log(`wrote ${lines.length} characters to ${OUTPUT}`);
