// Orders the daily test pool (test.json) so that `tandle-cook check` finds every day varied: any 20
// consecutive levels (wrapping at the end, as the days of the rotation do) hold no reference word twice
// and at most 8 levels of one type. A local search: swap two levels whenever that makes no window worse,
// until no window breaks the rule. The levels the screen scripts play keep their places: the first of
// day 1 and the first two of day 2. Deterministic (a seeded generator), so a rerun gives the same order.
// Run with `node order-pool.mjs` in this folder after adding levels to the pool; no packages needed.
import { readFileSync, writeFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';

const DAY = 20;
const MOST_OF_ONE_TYPE = 8;
const PINNED = new Map([[0, 1000], [20, 1020], [21, 1021]]);
const MOST_SWAPS = 500000;

const here = (relative) => fileURLToPath(new URL(relative, import.meta.url));
const poolFile = here('./test.json');
const pool = JSON.parse(readFileSync(poolFile, 'utf8'));
const levels = new Map(pool.levels.map((id) => {
  const level = JSON.parse(readFileSync(here(`../levels/${String(id).padStart(5, '0')}.json`), 'utf8'));
  return [id, { refWord: level.ref_word, type: level.type }];
}));

// mulberry32: a small seeded generator.
let seed = 31;
function random() {
  seed = (seed + 0x6d2b79f5) | 0;
  let t = Math.imul(seed ^ (seed >>> 15), 1 | seed);
  t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
  return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
}

const order = [];
const rest = pool.levels.filter((id) => ![...PINNED.values()].includes(id));
for (let at = 0; at < pool.levels.length; at++) order.push(PINNED.has(at) ? PINNED.get(at) : rest.shift());
const size = order.length;
const free = [...order.keys()].filter((at) => !PINNED.has(at));

// How far the window starting at `start` breaks the rule: repeated reference words plus levels over
// the type limit.
function costAt(start) {
  const refWords = new Map();
  const types = new Map();
  for (let i = 0; i < Math.min(DAY, size); i++) {
    const { refWord, type } = levels.get(order[(start + i) % size]);
    refWords.set(refWord, (refWords.get(refWord) ?? 0) + 1);
    types.set(type, (types.get(type) ?? 0) + 1);
  }
  let cost = 0;
  for (const count of refWords.values()) cost += count - 1;
  for (const count of types.values()) cost += Math.max(0, count - MOST_OF_ONE_TYPE);
  return cost;
}

const windowsThrough = (...positions) => new Set(positions.flatMap((p) => [...Array(DAY).keys()].map((k) => (p - k + size) % size)));
const costOf = (starts) => [...starts].reduce((sum, start) => sum + costAt(start), 0);

let cost = costOf(order.keys());
for (let swaps = 0; cost > 0 && swaps < MOST_SWAPS; swaps++) {
  const a = free[Math.floor(random() * free.length)];
  const b = free[Math.floor(random() * free.length)];
  if (a === b) continue;
  const starts = windowsThrough(a, b);
  const before = costOf(starts);
  [order[a], order[b]] = [order[b], order[a]];
  const after = costOf(starts);
  if (after <= before) cost += after - before;
  else [order[a], order[b]] = [order[b], order[a]];
}
if (cost > 0) {
  console.error(`no order found (${cost} window problem(s) left): the pool needs more variety`);
  process.exit(1);
}
writeFileSync(poolFile, `{"name": ${JSON.stringify(pool.name)}, "sort_order": ${pool.sort_order}, "levels": [${order.join(', ')}]}\n`);
console.log(`ordered ${size} levels of ${poolFile}`);
