// The package under Node: the native library's texts (NUMLET_CASES, a file
// written by generate_cases), both loaders, the argument checks, the
// measurers and the module's memory.
//
//   NUMLET_CASES=cases.jsonl node --test build-wasm/js/test
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";

import * as numlet from "../package/index.js";
import { runCases } from "./cases.js";

const require = createRequire(import.meta.url);

test("the texts of the native library, value for value and name for name", () => {
  const file = process.env.NUMLET_CASES;
  assert.ok(file, "NUMLET_CASES names the file of native texts (generate_cases SEED BLOCKS)");
  const result = runCases(numlet, readFileSync(file, "utf8").split("\n"));
  console.log(`native cases: ${result.values} values, ${result.passed} passed, ${result.failed} failed`);
  assert.deepEqual(result.failures, []);
  assert.ok(result.values >= 100000, `only ${result.values} values`);
});

test("require gives the functions of import, over a module of its own", () => {
  const common = require("../package/index.cjs");
  assert.deepEqual(Object.keys(common).sort(), Object.keys(numlet).sort());
  const values = [0.125, -2.5, 1e300, -0, NaN];
  assert.deepEqual(common.formatMany(values, { precision: 3 }),
    numlet.formatMany(values, { precision: 3 }));
  assert.equal(common.version(), numlet.version());
  assert.deepEqual(common.split("Bus:Node.Msg.Sig", { prefixSeparators: ":." }),
    numlet.split("Bus:Node.Msg.Sig", { prefixSeparators: ":." }));
});

test("the version is the package's", () => {
  const { version } = JSON.parse(readFileSync(new URL("../package/package.json", import.meta.url)));
  assert.equal(numlet.version(), version);
});

test("format's defaults are those of the Python package", () => {
  const defaults = { representation: "decimal", precision: 2, digits: 10, trim: false,
    whole: false, fieldWidth: false, alwaysExponent: false, significant: false,
    engineering: false, noDecimals: false, size: 352 };
  for (const value of [0.125, -2.5, 12345.678, 1e12, 42, -0, Infinity, NaN]) {
    assert.equal(numlet.format(value), numlet.format(value, defaults));
    assert.equal(numlet.format(value, {}), numlet.format(value, defaults));
    assert.equal(numlet.format(value, { representation: "Significant", digits: 3 }),
      numlet.format(value, { ...defaults, representation: 2, digits: 3 }));
  }
  // The flags form with the same switches as the settings form.
  for (const [flags, o] of [[0, {}], [numlet.TRIM_ZEROS, { trim: true }],
    [numlet.WHOLE_NUMBER | numlet.TRIM_ZEROS, { whole: true, trim: true }],
    [numlet.ALWAYS_EXPONENT | numlet.ENGINEERING, { alwaysExponent: true, engineering: true }]]) {
    for (const value of [0.05, 42, 12345.678, -0.0001234]) {
      assert.equal(numlet.formatFlags(value, "scientific", 3, 10, flags),
        numlet.format(value, { representation: "scientific", precision: 3, ...o }));
    }
  }
});

test("an options object changed between calls gives the changed settings", () => {
  const o = { precision: 1 };
  const value = 12345.678;
  const cases = [
    [() => {}, { precision: 1 }],
    [() => { o.precision = 4; }, { precision: 4 }],
    [() => { o.representation = "scientific"; o.alwaysExponent = true; },
      { precision: 4, representation: "scientific", alwaysExponent: true }],
    [() => { o.size = 400; o.trim = true; },
      { precision: 4, representation: "scientific", alwaysExponent: true, size: 400, trim: true }],
    [() => { delete o.alwaysExponent; }, { precision: 4, representation: "scientific", size: 400, trim: true }],
  ];
  // The expected texts first, so that the calls with `o` follow each other.
  const expected = cases.map(([, same]) => numlet.format(value, same));
  const expectedMany = cases.map(([, same]) => numlet.formatMany([value, -value], same));
  cases.forEach(([change], i) => {
    change();
    assert.equal(numlet.format(value, o), expected[i]);
    assert.deepEqual(numlet.formatMany([value, -value], o), expectedMany[i]);
  });
  o.precision = 1.5;
  assert.throws(() => numlet.format(value, o), RangeError);
});

test("formatMany takes arrays and Float64Arrays, and texts longer than the first block", () => {
  const values = Array.from({ length: 1000 }, (_, i) => (i - 500) * 1.37e-3);
  const expected = values.map((v) => numlet.format(v, { representation: "fixed", precision: 40 }));
  assert.deepEqual(numlet.formatMany(values, { representation: "fixed", precision: 40 }), expected);
  assert.deepEqual(numlet.formatMany(Float64Array.from(values),
    { representation: "fixed", precision: 40 }), expected);
  assert.deepEqual(numlet.formatMany([], { precision: 1 }), []);
});

test("bad arguments raise TypeError or RangeError naming what is wrong", () => {
  const cases = [
    [() => numlet.format("1"), TypeError, /value must be a number, not string 1/],
    [() => numlet.format(1, { precision: 1.5 }), RangeError, /precision 1.5 is not an integer/],
    [() => numlet.format(1, { precision: 2 ** 31 }), RangeError, /precision 2147483648 does not fit/],
    [() => numlet.format(1, { digits: "3" }), TypeError, /digits must be an integer number/],
    [() => numlet.format(1, { representation: "hex" }), RangeError, /unknown representation "hex"/],
    [() => numlet.format(1, { representation: "toString" }), RangeError, /unknown representation/],
    [() => numlet.format(1, { representation: null }), TypeError, /representation must be/],
    [() => numlet.format(1, { size: 351 }), RangeError, /size 351 is below the smallest buffer/],
    [() => numlet.format(1, { trim: 1 }), TypeError, /trim must be true or false/],
    [() => numlet.format(1, { field_width: true }), TypeError, /unknown option "field_width"/],
    [() => numlet.format(1, 2), TypeError, /format options must be an object/],
    [() => numlet.formatFlags(1, 0, 2, 10, -1), RangeError, /flags -1 does not fit/],
    [() => numlet.formatFlags(1, 0, 2, 10, 2 ** 32), RangeError, /flags 4294967296 does not fit/],
    [() => numlet.formatMany([1, "2"]), TypeError, /values\[1\] must be a number/],
    [() => numlet.formatMany("12"), TypeError, /values must be a Float64Array or an array/],
    [() => numlet.split(7), TypeError, /name must be a string, not number 7/],
    [() => numlet.split("a\0b"), RangeError, /name holds a NUL character/],
    [() => numlet.split("a.b", { prefixSeparators: 1 }), TypeError, /prefixSeparators must be a string/],
    [() => numlet.split("a.b", { prefixCount: 0.5 }), RangeError, /prefixCount 0.5 is not an integer/],
    [() => numlet.shorten("a.b", 10, { pitch: 1, measure: () => 1 }), TypeError, /give one measurer, not pitch and measure/],
    [() => numlet.shorten("a.b", 10, { measure: 5 }), TypeError, /measure must be a function/],
    [() => numlet.shorten("a.b", 10, { measure: () => 1.5 }), RangeError, /the width the measure function gave 1.5 is not an integer/],
    [() => numlet.shorten("a.b", 10, { measure: () => "1" }), TypeError, /the width the measure function gave must be an integer/],
    [() => numlet.shorten("a.b", "10", { pitch: 1 }), TypeError, /width must be an integer number/],
    [() => numlet.shorten("a.b", 10, { pitch: 1, size: -1 }), RangeError, /size -1 does not fit/],
    [() => numlet.shorten("a.b", 10, { font: "16px sans-serif" }), TypeError, /needs a canvas.*\{measure\}.*\{pitch\}/],
    [() => numlet.shorten("a.b", 10), TypeError, /needs a canvas/],
    [() => numlet.fontMeasure("13px serif"), TypeError, /needs a canvas/],
    [() => numlet.extend("a", { byOwner: true, byLevels: true }), TypeError, /byOwner and byLevels contradict/],
    [() => numlet.extend("a", { owner: 5 }), TypeError, /owner must be a string/],
    [() => numlet.extend("a", { flags: 2 ** 32 }), RangeError, /flags 4294967296 does not fit/],
    [() => numlet.extend("a", { levels: "x" }), TypeError, /unknown option "levels" of extend options/],
  ];
  for (const [call, type, message] of cases) assert.throws(call, (error) => {
    assert.ok(error instanceof type, `${call}: ${error}`);
    assert.match(error.message, message);
    return true;
  });
});

test("a measure function's exception comes out of shorten, and no later width is asked", () => {
  let calls = 0;
  const failure = new Error("no width");
  const measure = () => {
    ++calls;
    throw failure;
  };
  assert.throws(() => numlet.shorten("System.Unit.Group.Item", 100, { measure }), failure);
  assert.equal(calls, 1);
  // The next call measures again.
  assert.deepEqual(numlet.shorten("A.B", 100, { measure: (t) => 10 * [...t].length }),
    { text: "A.B", shortened: false });
});

test("a measure function may format but not call the functions that need the texts' memory", () => {
  const name = "System.Unit.Group.Item";
  const expected = numlet.shorten(name, 120, { pitch: 10 });
  const formats = [];
  const formatted = numlet.shorten(name, 120, {
    measure: (text) => {
      formats.push(numlet.format(text.length));
      return 10 * [...text].length;
    },
  });
  assert.ok(formats.length > 0 && formats.every((text) => /^ \d+\.00$/.test(text)));
  assert.deepEqual(formatted, expected);
  for (const call of [() => numlet.split("A.B"), () => numlet.extend("A"),
    () => numlet.formatFlags(1, 0, 2, 10, 0), () => numlet.shorten("A.B", 9, { pitch: 1 })]) {
    assert.throws(() => numlet.shorten(name, 120, { measure: () => call() }),
      /cannot be called from inside shorten's measure function/);
  }
  assert.deepEqual(numlet.shorten(name, 120, { pitch: 10 }), expected);
});

test("the measure function sees each text as a string of whole characters", () => {
  const seen = [];
  const measure = (text) => {
    seen.push(text);
    return 10 * [...text].length;
  };
  const name = "Grüße.Straßenbahn😀文字.Öl";
  const result = numlet.shorten(name, 120, { measure, averageWidth: 10 });
  assert.deepEqual(result, numlet.shorten(name, 120, { pitch: 10 }));
  assert.ok(result.shortened);
  for (const text of seen) {
    assert.ok(name.includes(text.replace("...", "")) || text.includes("..."), text);
    assert.ok(!text.includes("\ufffd"), `a cut character in ${JSON.stringify(text)}`);
  }
});

test("extend's defaults are the tool's", () => {
  // The examples of `numlet extend --help`.
  const cases = [
    [["Speed", { level1: "Net", level2: "Unit", level3: "Box", parent: "Group",
      flags: numlet.XN_LEVEL1 | numlet.XN_LEVEL3 | numlet.XN_LEVELS_PARENT | numlet.XN_LEVELS_LEVEL2 }],
      "Net.Unit.Box.Group.Speed"],
    [["Speed", { level1: "Net", level2: "Unit", flags: 0x306, size: 5 }], "Net.U"],
    [["Speed", { owner: "Node1" }], "Speed@Node1"],
    [["Speed", { owner: "Node1", level2: "Unit", parent: "Group", flags: 0x18, ownerFirst: true }],
      "Node1@Unit.Group.Speed"],
    [["Speed", { owner: "Node1", suffix: "[0]", flags: numlet.XN_QUOTE }], "'Speed'[0]@Node1"],
    [["Speed", { level1: "Net", parent: "Group" }], "Net.Group.Speed"],
  ];
  for (const [args, expected] of cases) assert.equal(numlet.extend(...args), expected);
  // Without flags every level and parent given is written; an owner makes
  // an object qualified by owner unless byLevels says otherwise.
  const pieces = { level1: "Net", level2: "Unit", level3: "Box", parent: "Group", owner: "Node1" };
  assert.equal(numlet.extend("Speed", { ...pieces, byLevels: true }),
    numlet.extend("Speed", { ...pieces, byOwner: false, flags: 0x31e }));
  assert.equal(numlet.extend("Speed", pieces),
    numlet.extend("Speed", { ...pieces, byOwner: true, flags: 0x31e }));
  assert.equal(numlet.extend("Speed", { ...pieces, flags: 0 }), "Speed@Node1");
});

test("repeated calls leave the module's heap as it was", () => {
  const round = () => {
    for (let i = 0; i < 200; ++i) {
      numlet.format(i * 0.37, { precision: i % 7 });
      numlet.formatFlags(-i * 1e7, "scientific", 3, 10, numlet.ENGINEERING);
      numlet.formatMany(new Float64Array(300).fill(i / 3), { representation: "fixed", precision: 30 });
      numlet.split(`Ä${i}.B.C${"x".repeat(i)}`);
      numlet.shorten(`Sys.${"ü".repeat(i)}.Item`, 80, { pitch: 7 });
      numlet.shorten(`Sys.${"中".repeat(i)}.Item`, 80, { measure: (t) => 9 * t.length, inPlace: i % 2 === 0 });
      numlet.extend(`N${i}`, { owner: "O", parent: "P", suffix: "[1]" });
      assert.throws(() => numlet.shorten("A.B.C", 1, { measure: () => { throw new Error("x"); } }));
      assert.throws(() => numlet.format(1, { size: 1 }));
    }
  };
  round();
  const before = numlet.memoryInUse();
  for (let r = 0; r < 5; ++r) round();
  assert.equal(numlet.memoryInUse(), before);
});

test("a name that grows the module's memory, and calls after it", () => {
  // Past the library's 1030-byte work areas the suffix keeps their size of
  // the name's end.
  const long = "A." + "ß".repeat(3_000_000) + ".Z";
  const [prefix, , suffix] = numlet.split(long);
  assert.equal(prefix, "A.");
  assert.match(suffix, /^ß+$/);
  assert.equal(numlet.format(0.125), " 0.13");
  assert.deepEqual(numlet.split("A.ß.Z"), ["A.", "ß", ".Z"]);
  assert.deepEqual(numlet.shorten("System.Unit.Group.Item", 180, { pitch: 10 }),
    { text: "System.Uni...Item", shortened: true });
});
