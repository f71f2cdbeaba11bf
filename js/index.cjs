// numlet for require(): the functions of index.js, with the module
// compiled synchronously from the package's folder (Node only).
"use strict";
const fs = require("fs");
const path = require("path");
const api = require("./lib/api.cjs");

const hooks = {};
const compiled = new WebAssembly.Module(fs.readFileSync(path.join(__dirname, "numlet.wasm")));
const numlet = api.start(new WebAssembly.Instance(compiled, api.moduleImports(hooks)), hooks);

module.exports = {
  ...numlet,
  fontMeasure: api.fontMeasure,
  REPRESENTATIONS: api.REPRESENTATIONS,
  TRIM_ZEROS: api.TRIM_ZEROS,
  WHOLE_NUMBER: api.WHOLE_NUMBER,
  FIELD_WIDTH: api.FIELD_WIDTH,
  ALWAYS_EXPONENT: api.ALWAYS_EXPONENT,
  SIGNIFICANT: api.SIGNIFICANT,
  ENGINEERING: api.ENGINEERING,
  XN_LEVEL1: api.XN_LEVEL1,
  XN_LEVEL3: api.XN_LEVEL3,
  XN_PARENT: api.XN_PARENT,
  XN_LEVEL2: api.XN_LEVEL2,
  XN_QUOTE: api.XN_QUOTE,
  XN_NO_ALTERNATIVE: api.XN_NO_ALTERNATIVE,
  XN_LEVELS_PARENT: api.XN_LEVELS_PARENT,
  XN_LEVELS_LEVEL2: api.XN_LEVELS_LEVEL2,
};
