// The package in the browser: the native library's texts, the playground
// with settings in its address, and the canvas measurer against the font
// measurer on the same font. Writes "N passed, N failed" into #summary and
// what failed, and the widths' comparison, into #details.
import * as numlet from "../package/index.js";
import { runCases } from "./cases.js";

const query = new URLSearchParams(location.search);
const details = [];
let passed = 0;
let failed = 0;

async function fetchText(name) {
  const response = await fetch(name);
  if (!response.ok) throw new Error(`${name}: ${response.status}`);
  return response.text();
}

// The native cases.
async function nativeCases() {
  const lines = (await fetchText(query.get("cases"))).split("\n");
  const result = runCases(numlet, lines, Number(query.get("limit") || Infinity));
  passed += result.passed;
  failed += result.failed;
  details.push(`native cases: ${result.values} values, ${result.passed} passed, ${result.failed} failed`);
  details.push(...result.failures);
}

// The playground loaded with settings in its address, in a frame: its
// table holds the native table's texts, its names the texts of shorten
// with the same font, split into the parts of split.
const PLAYGROUND_SETTINGS = {
  values: "1234.5678, 0.000125, -2.5, 1e12", rep: "all", precision: "3", digits: "6",
  names: "System.Unit.Group.Item\nMotor_Speed_Setpoint.Channel_12.Value\nGrüße.Straßenbahn.Öl\nA.B",
  font: "Liberation Sans", size: "16", width: "150", prefixSeparators: ".", suffixSeparators: ".",
  atStart: "0", hideMiddle: "0", bySegments: "0",
};

async function playground() {
  const expected = JSON.parse(await fetchText(query.get("table"))).rows;
  const frame = document.createElement("iframe");
  frame.width = "1200";
  frame.height = "900";
  frame.src = `../package/playground/index.html?${new URLSearchParams(PLAYGROUND_SETTINGS)}`;
  document.body.appendChild(frame);
  await new Promise((resolve) => frame.addEventListener("load", resolve, { once: true }));
  const page = frame.contentDocument;
  for (let i = 0; page.body.dataset.ready !== "1"; ++i) {
    if (i > 200) throw new Error("the playground did not finish drawing");
    await new Promise((resolve) => setTimeout(resolve, 25));
  }
  const check = (what, actual, wanted) => {
    if (actual === wanted) {
      ++passed;
    } else {
      ++failed;
      details.push(`playground ${what}: ${JSON.stringify(actual)} != ${JSON.stringify(wanted)}`);
    }
  };
  const rows = [...page.querySelectorAll("#table tr[data-representation]")];
  check("table rows", rows.length, expected.length);
  rows.forEach((row, i) => {
    const [representation, switches, ...texts] = expected[i] || [];
    check(`row ${i}`, `${row.dataset.representation} ${row.dataset.switches}`,
      `${representation} ${switches}`);
    const shown = [...row.querySelectorAll("td.text code")].map((code) => code.textContent);
    check(`row ${i} (${representation} ${switches})`, JSON.stringify(shown), JSON.stringify(texts));
  });
  const font = `16px ${PLAYGROUND_SETTINGS.font}`;
  const names = PLAYGROUND_SETTINGS.names.split("\n");
  const boxes = [...page.querySelectorAll("#names .name")];
  check("names", boxes.length, names.length);
  boxes.forEach((box, i) => {
    const { text } = numlet.shorten(names[i], 150, { font });
    check(`name ${i}`, box.dataset.text, text);
    const [prefix, middle, suffix] = JSON.parse(box.dataset.parts);
    check(`name ${i} parts`, prefix + middle + suffix, text);
    const [splitPrefix, , splitSuffix] = numlet.split(names[i]);
    check(`name ${i} prefix`, prefix, splitPrefix);
    check(`name ${i} suffix`, suffix, splitSuffix);
    check(`name ${i} width`, Number(box.dataset.width), numlet.fontMeasure(font).width(text));
  });
  details.push(`playground: ${rows.length} rows, ${boxes.length} names checked`);
}

// The canvas widths of the font measurer's strings, reported (they differ
// where the browser's advances round otherwise than the hinted ones).
async function fontWidths() {
  const native = JSON.parse(await fetchText(query.get("font")));
  for (const size of Object.keys(native)) {
    const m = numlet.fontMeasure(`${size}px Liberation Sans`);
    let equal = 0;
    let most = 0;
    const off = [];
    for (const [text, width] of native[size].widths) {
      const difference = m.width(text) - width;
      if (difference === 0) ++equal;
      else if (off.length < 6) off.push(`${JSON.stringify(text)} ${difference > 0 ? "+" : ""}${difference}`);
      most = Math.max(most, Math.abs(difference));
    }
    details.push(`font ${size}px Liberation Sans: ${equal} of ${native[size].widths.length} widths ` +
      `equal to the font measurer's, at most ${most} px apart${off.length ? ` (${off.join(", ")})` : ""}; ` +
      `average character width ${m.average()} (font measurer ${native[size].average})`);
  }
}

try {
  await nativeCases();
  await playground();
  if (query.get("font")) await fontWidths();
} catch (error) {
  ++failed;
  details.push(`error: ${error.stack || error}`);
}
document.getElementById("details").textContent = details.join("\n");
document.getElementById("summary").textContent = `${passed} passed, ${failed} failed`;
