// The playground: the form's settings, kept in the page's address, and the
// texts and drawings they give. The page is done drawing when
// document.body.dataset.ready is "1".
import * as numlet from "../index.js";

const form = document.getElementById("form");
const table = document.getElementById("table");
const namesOut = document.getElementById("names");
const errorOut = document.getElementById("error");
document.getElementById("version").textContent = numlet.version();

// The switches that act in each representation, in the tool's order.
const ROWS = [
  ["decimal", ["trim", "whole"]],
  ["fixed", ["trim", "whole", "fieldWidth"]],
  ["significant", ["whole"]],
  ["scientific", ["alwaysExponent", "significant", "engineering", "trim", "whole"]],
];
const SWITCHES = ["trim", "whole", "fieldWidth", "alwaysExponent", "significant", "engineering"];
const NAME_SWITCHES = ["atStart", "hideMiddle", "bySegments"];

// ---- the address

function fields() {
  return [...form.elements].filter((e) => e.name);
}

function readAddress() {
  const query = new URLSearchParams(location.search);
  for (const element of fields()) {
    if (!query.has(element.name)) continue;
    const value = query.get(element.name);
    if (element.type === "checkbox") element.checked = value === "1" || value === "true";
    else element.value = value;
  }
}

function writeAddress() {
  const query = new URLSearchParams();
  for (const element of fields()) {
    query.set(element.name, element.type === "checkbox" ? (element.checked ? "1" : "0") : element.value);
  }
  history.replaceState(null, "", `${location.pathname}?${query}`);
}

// ---- numbers

function parseValue(text) {
  const t = text.trim();
  if (/^[+-]?inf(inity)?$/i.test(t)) return t.startsWith("-") ? -Infinity : Infinity;
  if (/^[+-]?nan$/i.test(t)) return t.startsWith("-") ? -NaN : NaN;
  const value = Number(t);
  if (t === "" || Number.isNaN(value)) throw new RangeError(`"${t}" is no number`);
  return value;
}

function integer(name) {
  const value = Number(form.elements[name].value);
  if (!Number.isInteger(value)) throw new RangeError(`${name} must be a whole number`);
  return value;
}

function cell(row, text, tag = "td") {
  const element = document.createElement(tag);
  element.textContent = text;
  row.appendChild(element);
  return element;
}

function renderTable() {
  const labels = form.elements.values.value.split(/[\n,]/).map((t) => t.trim()).filter((t) => t);
  const values = labels.map(parseValue);
  const base = { precision: integer("precision"), digits: integer("digits") };
  const chosen = form.elements.rep.value;
  table.replaceChildren();
  const head = document.createElement("tr");
  cell(head, "representation", "th");
  cell(head, "switches", "th");
  for (const label of labels) cell(head, label, "th");
  table.appendChild(head);
  for (const [representation, switches] of ROWS) {
    if (chosen !== "all" && chosen !== representation) continue;
    for (let mask = 0; mask < 1 << switches.length; ++mask) {
      const on = switches.filter((_, i) => (mask >> i) & 1);
      const options = { ...base, representation };
      for (const name of on) options[name] = true;
      const row = document.createElement("tr");
      row.dataset.representation = representation;
      row.dataset.switches = on.join(" ");
      if (switches.every((name) => form.elements[name].checked === on.includes(name))) {
        row.className = "base";
      }
      cell(row, representation);
      cell(row, on.join(" ") || "-");
      numlet.formatMany(values, options).forEach((text) => {
        const code = document.createElement("code");
        code.textContent = text;
        cell(row, "").appendChild(code);
        row.lastChild.className = "text";
      });
      table.appendChild(row);
    }
  }
}

// ---- names

function renderNames() {
  const size = integer("size");
  const width = integer("width");
  if (size < 1) throw new RangeError("the size must be at least 1 px");
  const font = `${size}px ${form.elements.font.value}`;
  const measure = numlet.fontMeasure(font);
  const options = {
    font,
    prefixSeparators: form.elements.prefixSeparators.value,
    suffixSeparators: form.elements.suffixSeparators.value,
  };
  for (const name of NAME_SWITCHES) options[name] = form.elements[name].checked;
  const splitOptions = {
    prefixSeparators: options.prefixSeparators, suffixSeparators: options.suffixSeparators,
    suffixFirst: options.atStart,
  };
  namesOut.replaceChildren();
  const names = form.elements.names.value.split("\n").map((t) => t.trim()).filter((t) => t);
  for (const name of names) {
    const { text, shortened } = numlet.shorten(name, width, options);
    const [prefix, , suffix] = numlet.split(name, splitOptions);
    // The parts of the text drawn: the split's prefix and suffix where the
    // text keeps them, the rest between them.
    const head = prefix !== "" && text.startsWith(prefix) ? prefix : "";
    const rest = text.slice(head.length);
    const tail = suffix !== "" && rest.endsWith(suffix) ? suffix : "";
    const parts = [head, rest.slice(0, rest.length - tail.length), tail];
    const measured = measure.width(text);
    const box = document.createElement("div");
    box.className = "name";
    box.dataset.name = name;
    box.dataset.text = text;
    box.dataset.parts = JSON.stringify(parts);
    box.dataset.width = String(measured);
    box.appendChild(draw(parts, font, size, width, measure));
    const info = document.createElement("div");
    info.className = "info";
    info.textContent = `${JSON.stringify(name)} -> ${JSON.stringify(text)}` +
      `  ${measured} px${shortened ? ", shortened" : ""}`;
    box.appendChild(info);
    namesOut.appendChild(box);
  }
}

const COLOURS = ["#1565c0", "#2e7d32", "#c62828"];

// The text's characters at the positions they are measured at, over a
// ruler, with a red line at the width.
function draw(parts, font, size, width, measure) {
  const total = measure.width(parts.join(""));
  const canvas = document.createElement("canvas");
  const margin = 6;
  const scale = window.devicePixelRatio || 1;
  const cssWidth = Math.max(width, total) + 2 * margin + 30;
  const cssHeight = size * 2 + 22;
  canvas.width = Math.ceil(cssWidth * scale);
  canvas.height = Math.ceil(cssHeight * scale);
  canvas.style.width = `${cssWidth}px`;
  canvas.style.height = `${cssHeight}px`;
  const g = canvas.getContext("2d");
  g.scale(scale, scale);
  g.fillStyle = "#fafafa";
  g.fillRect(0, 0, cssWidth, cssHeight);
  // The ruler: a tick each 10 px, a longer one with its number each 50.
  g.strokeStyle = "#888";
  g.fillStyle = "#666";
  g.font = "9px sans-serif";
  g.beginPath();
  for (let x = 0; x <= cssWidth - 2 * margin; x += 10) {
    const long = x % 50 === 0;
    g.moveTo(margin + x + 0.5, 0);
    g.lineTo(margin + x + 0.5, long ? 8 : 4);
    if (long) g.fillText(String(x), margin + x + 2, 16);
  }
  g.stroke();
  const baseline = 18 + size * 1.2;
  // The fitted text's band, green when it ends inside the width.
  g.fillStyle = total <= width ? "rgba(46, 125, 50, 0.12)" : "rgba(198, 40, 40, 0.15)";
  g.fillRect(margin, 19, total, size * 1.5);
  g.font = font;
  g.textBaseline = "alphabetic";
  let pen = 0;
  parts.forEach((part, i) => {
    g.fillStyle = COLOURS[i];
    for (const character of part) {
      g.fillText(character, margin + pen, baseline);
      pen += measure.width(character);
    }
  });
  g.strokeStyle = "#d00";
  g.lineWidth = 1;
  g.beginPath();
  g.moveTo(margin + width + 0.5, 0);
  g.lineTo(margin + width + 0.5, cssHeight);
  g.stroke();
  return canvas;
}

// ---- the page

function render() {
  errorOut.textContent = "";
  try {
    renderTable();
  } catch (error) {
    errorOut.textContent = `Numbers: ${error.message}\n`;
  }
  try {
    renderNames();
  } catch (error) {
    errorOut.textContent += `Names: ${error.message}`;
  }
}

readAddress();
form.addEventListener("input", () => {
  writeAddress();
  render();
});
form.addEventListener("submit", (event) => event.preventDefault());
// The fonts named may load after the page: draw again when they have.
render();
document.fonts.ready.then(() => {
  render();
  document.body.dataset.ready = "1";
});
