#!/usr/bin/env node
// The npm package against JavaScript's own formatting, in one run on the
// same values: the module's size, formatMany over 10^6 doubles at two
// decimals against values.map(v => v.toFixed(2)), and format per value
// against toFixed(2) per value. Prints the sizes and both ratios (targets:
// .wasm at most 100 KB and 50 KB gzipped; at most 1 and at most 2.5). It
// exits 1 when a size target is missed; the times, which depend on the
// machine's load, are reported only.
//
//   node bench/wasm_format.mjs build-wasm/js/package [--count N] [--repeat R]
import { readFileSync } from "node:fs";
import { gzipSync } from "node:zlib";
import { pathToFileURL } from "node:url";
import path from "node:path";

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const at = args.indexOf(name);
  return at < 0 ? fallback : Number(args[at + 1]);
};
const folder = args[0];
if (!folder || folder.startsWith("--")) {
  console.error("usage: wasm_format.mjs PACKAGE_FOLDER [--count N] [--repeat R]");
  process.exit(2);
}
const count = option("--count", 1e6);
const repeat = option("--repeat", 7);
const numlet = await import(pathToFileURL(path.resolve(folder, "index.js")).href);

// The same values every run: a linear congruential sequence over -1e6..1e6.
const values = new Float64Array(count);
let seed = 20261225;
for (let i = 0; i < count; ++i) {
  seed = (Math.imul(seed, 1103515245) + 12345) >>> 0;
  values[i] = (seed / 4294967296) * 2e6 - 1e6;
}
const array = Array.from(values);
const two = { precision: 2 };

// The four measurements take turns, `repeat` rounds, so that a load on the
// machine meanwhile falls on all of them alike; each keeps its fastest.
let sink = 0;
const runs = {
  toFixed: () => { sink += array.map((v) => v.toFixed(2)).length; },
  many: () => { sink += numlet.formatMany(values, two).length; },
  single: () => {
    const texts = new Array(count);
    for (let i = 0; i < count; ++i) texts[i] = numlet.format(array[i], two);
    sink += texts.length;
  },
  singleFixed: () => {
    const texts = new Array(count);
    for (let i = 0; i < count; ++i) texts[i] = array[i].toFixed(2);
    sink += texts.length;
  },
};
const fastest = Object.fromEntries(Object.keys(runs).map((name) => [name, Infinity]));
for (let round = 0; round < repeat; ++round) {
  for (const [name, work] of Object.entries(runs)) {
    const start = process.hrtime.bigint();
    work();
    fastest[name] = Math.min(fastest[name], Number(process.hrtime.bigint() - start) / 1e9);
  }
}
const { toFixed, many, single, singleFixed } = fastest;
if (sink === 0) console.log("");

const wasm = readFileSync(path.resolve(folder, "numlet.wasm"));
const gzipped = gzipSync(wasm, { level: 9 }).length;
const per = 1e9 / count;
const met = (ok) => (ok ? "met" : "MISSED");
const sizes = [
  [`numlet.wasm:             ${wasm.length} bytes (target <= 102400)`, wasm.length <= 102400],
  [`numlet.wasm gzipped:     ${gzipped} bytes (target <= 51200)`, gzipped <= 51200],
];
const times = [
  [`formatMany / map(toFixed): ${(many / toFixed).toFixed(2)} (target <= 1)`, many <= toFixed],
  [`format / toFixed:        ${(single / singleFixed).toFixed(2)} (target <= 2.5)`,
    single <= 2.5 * singleFixed],
];
console.log(`${count} values at two decimals, best of ${repeat}, Node ${process.version}`);
console.log(`  values.map(toFixed(2))  ${(toFixed * per).toFixed(1)} ns per value`);
console.log(`  formatMany              ${(many * per).toFixed(1)} ns per value`);
console.log(`  toFixed(2) per value    ${(singleFixed * per).toFixed(1)} ns per value`);
console.log(`  format per value        ${(single * per).toFixed(1)} ns per value`);
for (const [line, ok] of [...sizes, ...times]) console.log(`${line} ${met(ok)}`);
const missed = sizes.filter(([, ok]) => !ok).length;
console.log(`size targets ${missed ? "MISSED" : "met"}, time targets ` +
  `${times.every(([, ok]) => ok) ? "met" : "MISSED (times depend on the machine's load)"}`);
process.exit(missed ? 1 : 0);
