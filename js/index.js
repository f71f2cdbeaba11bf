// numlet for JavaScript: display texts for numbers and object names, the
// same bytes as the C library's (the library itself, as WebAssembly).
//
//   import { format } from "numlet";
//   format(0.125)                                   // " 0.13"
//
// In Node the module is read from the package's folder; in a browser it is
// fetched beside this file.
import {
  moduleImports, start, fontMeasure, REPRESENTATIONS, TRIM_ZEROS, WHOLE_NUMBER, FIELD_WIDTH,
  ALWAYS_EXPONENT, SIGNIFICANT, ENGINEERING, XN_LEVEL1, XN_LEVEL3, XN_PARENT, XN_LEVEL2,
  XN_QUOTE, XN_NO_ALTERNATIVE, XN_LEVELS_PARENT, XN_LEVELS_LEVEL2,
} from "./lib/api.js";

async function instantiate(imports) {
  const url = new URL("./numlet.wasm", import.meta.url);
  if (url.protocol === "file:" && typeof process === "object" && process.versions?.node) {
    // Left alone by bundlers: a browser never takes this branch.
    const { readFile } = await import(/* webpackIgnore: true */ /* @vite-ignore */ "node:fs/promises");
    return (await WebAssembly.instantiate(await readFile(url), imports)).instance;
  }
  const response = fetch(url);
  if (typeof WebAssembly.instantiateStreaming === "function") {
    try {
      return (await WebAssembly.instantiateStreaming(response, imports)).instance;
    } catch (error) {
      // A server that sends the module with another type than
      // application/wasm: compiled from its bytes instead.
      if (!(error instanceof TypeError)) throw error;
    }
  }
  const bytes = await (await fetch(url)).arrayBuffer();
  return (await WebAssembly.instantiate(bytes, imports)).instance;
}

const hooks = {};
const numlet = start(await instantiate(moduleImports(hooks)), hooks);

export const {
  format, formatFlags, formatMany, split, shorten, extend, version, memoryInUse,
} = numlet;
export {
  fontMeasure, REPRESENTATIONS, TRIM_ZEROS, WHOLE_NUMBER, FIELD_WIDTH, ALWAYS_EXPONENT, SIGNIFICANT,
  ENGINEERING, XN_LEVEL1, XN_LEVEL3, XN_PARENT, XN_LEVEL2, XN_QUOTE, XN_NO_ALTERNATIVE,
  XN_LEVELS_PARENT, XN_LEVELS_LEVEL2,
};
