// The package's functions over one instance of the WebAssembly module.
// Everything here is plain JavaScript for Node and browsers alike; the
// loaders (index.js for import, index.cjs for require) instantiate the
// module with moduleImports() and call start(). This file imports nothing
// and has a single export statement, at its end: the build makes the
// CommonJS copy (api.cjs) by replacing that statement.

const REPRESENTATIONS = Object.freeze({ decimal: 0, fixed: 1, significant: 2, scientific: 3 });

// Bits of formatFlags' flags.
const TRIM_ZEROS = 0x01;
const WHOLE_NUMBER = 0x02;
const FIELD_WIDTH = 0x04;
const ALWAYS_EXPONENT = 0x08;
const SIGNIFICANT = 0x10;
const ENGINEERING = 0x20;

// Bits of extend's flags.
const XN_LEVEL1 = 0x02;
const XN_LEVEL3 = 0x04;
const XN_PARENT = 0x08;
const XN_LEVEL2 = 0x10;
const XN_QUOTE = 0x40;
const XN_NO_ALTERNATIVE = 0x80;
const XN_LEVELS_PARENT = 0x100;
const XN_LEVELS_LEVEL2 = 0x200;

const MIN_BUFFER = 352;
const INT_MIN = -2147483648;
const INT_MAX = 2147483647;
const UINT_MAX = 4294967295;
const UTF8 = 65001;
// The longest text a part of a split name or a name budget may have here:
// the wasm heap is at most 2 GiB.
const MAX_TEXT = 0x40000000;

const FORMAT_KEYS = new Set(["representation", "precision", "digits", "trim", "whole",
  "fieldWidth", "alwaysExponent", "significant", "engineering", "noDecimals", "size"]);
const SPLIT_KEYS = new Set(["prefixSeparators", "suffixSeparators", "prefixCount", "suffixCount",
  "hasPrefix", "hasSuffix", "suffixFirst"]);
const SHORTEN_KEYS = new Set(["prefixSeparators", "suffixSeparators", "prefixCount",
  "suffixCount", "hasPrefix", "hasSuffix", "atStart", "hideMiddle", "bySegments", "enabled",
  "pitch", "measure", "averageWidth", "font", "size", "inPlace"]);
const EXTEND_KEYS = new Set(["level1", "level2", "level3", "parent", "alternative", "owner",
  "suffix", "byOwner", "byLevels", "ownerFirst", "preferAlternative", "flags", "size"]);

// ---------------------------------------------------------------------------
// Argument checks: TypeError for a wrong type, RangeError for a value out of
// range, each naming the argument.

function describe(value) {
  if (value === null) return "null";
  if (Array.isArray(value)) return "an array";
  return typeof value === "object" ? "an object" : `${typeof value} ${String(value)}`;
}

function int(value, what, low = INT_MIN, high = INT_MAX) {
  if (typeof value !== "number") {
    throw new TypeError(`${what} must be an integer number, not ${describe(value)}`);
  }
  if (!Number.isInteger(value)) throw new RangeError(`${what} ${value} is not an integer`);
  if (value < low || value > high) {
    throw new RangeError(`${what} ${value} does not fit the C type (from ${low} to ${high})`);
  }
  return value;
}

function flag(value, what) {
  if (value === undefined) return 0;
  if (typeof value !== "boolean") {
    throw new TypeError(`${what} must be true or false, not ${describe(value)}`);
  }
  return value ? 1 : 0;
}

function representationNumber(value) {
  if (typeof value === "string") {
    const number = REPRESENTATIONS[value.toLowerCase()];
    if (number === undefined || !Object.hasOwn(REPRESENTATIONS, value.toLowerCase())) {
      throw new RangeError(`unknown representation "${value}" (known: ` +
        `${Object.keys(REPRESENTATIONS).join(", ")}, or a number)`);
    }
    return number;
  }
  if (typeof value !== "number") {
    throw new TypeError(`representation must be a name or a number, not ${describe(value)}`);
  }
  return int(value, "representation");
}

function bufferSize(value) {
  const size = int(value, "size");
  if (size < MIN_BUFFER) {
    throw new RangeError(`size ${size} is below the smallest buffer, ${MIN_BUFFER} bytes`);
  }
  return size;
}

function options(value, what, known) {
  if (value === undefined || value === null) return {};
  if (typeof value !== "object" || Array.isArray(value)) {
    throw new TypeError(`${what} must be an object, not ${describe(value)}`);
  }
  for (const key in value) {
    if (!known.has(key)) {
      throw new TypeError(`unknown option "${key}" of ${what} (known: ${[...known].join(", ")})`);
    }
  }
  return value;
}

function text(value, what) {
  if (typeof value !== "string") {
    throw new TypeError(`${what} must be a string, not ${describe(value)}`);
  }
  if (value.includes("\0")) throw new RangeError(`${what} holds a NUL character`);
  return value;
}

function optionalText(value, what) {
  return value === undefined || value === null ? null : text(value, what);
}

// ---------------------------------------------------------------------------

function bind(instance) {
  const wasm = instance.exports;
  const memory = wasm.memory;
  const encoder = new TextEncoder();
  const decoder = new TextDecoder();
  let u8 = new Uint8Array(memory.buffer);
  let i32 = new Int32Array(memory.buffer);
  let f64 = new Float64Array(memory.buffer);

  // The views of the memory after it may have grown: growing detaches the
  // old buffer, whose views then have no bytes.
  function views() {
    if (u8.byteLength === 0) {
      u8 = new Uint8Array(memory.buffer);
      i32 = new Int32Array(memory.buffer);
      f64 = new Float64Array(memory.buffer);
    }
  }

  function allocate(bytes) {
    const address = wasm.malloc(bytes);
    if (address === 0) throw new RangeError(`no room for ${bytes} bytes in the module's memory`);
    return address;
  }

  // The module's memory for one call of formatFlags or a name function:
  // the text buffer, the structs and the names' texts. It grows as a call
  // needs and is never freed; everything else a call allocates it frees
  // before it returns.
  let scratch = 0;
  let scratchSize = 0;
  // While shorten waits for a measure function, its texts are in the
  // scratch memory: a call from inside the measure function that needs the
  // scratch memory is refused.
  let measuring = 0;
  function reserve(bytes) {
    if (measuring > 0) {
      throw new Error("split, shorten, extend and formatFlags cannot be called from inside " +
        "shorten's measure function");
    }
    if (bytes > scratchSize) {
      const size = Math.max(bytes, 2 * scratchSize, 4096);
      const address = allocate(size);
      if (scratch !== 0) wasm.free(scratch);
      scratch = address;
      scratchSize = size;
    }
    views();
    return scratch;
  }

  // `length` bytes of ASCII (the numeric texts) as a string. Short texts,
  // the common ones, are made in one call of String.fromCharCode with the
  // bytes as its arguments, much faster than by concatenation or by a
  // decoder.
  const fromCharCode = String.fromCharCode;
  function ascii(address, length) {
    views();
    const b = u8;
    const a = address;
    switch (length) {
      case 0: return "";
      case 1: return fromCharCode(b[a]);
      case 2: return fromCharCode(b[a], b[a + 1]);
      case 3: return fromCharCode(b[a], b[a + 1], b[a + 2]);
      case 4: return fromCharCode(b[a], b[a + 1], b[a + 2], b[a + 3]);
      case 5: return fromCharCode(b[a], b[a + 1], b[a + 2], b[a + 3], b[a + 4]);
      case 6: return fromCharCode(b[a], b[a + 1], b[a + 2], b[a + 3], b[a + 4], b[a + 5]);
      case 7: return fromCharCode(b[a], b[a + 1], b[a + 2], b[a + 3], b[a + 4], b[a + 5], b[a + 6]);
      case 8: return fromCharCode(b[a], b[a + 1], b[a + 2], b[a + 3], b[a + 4], b[a + 5], b[a + 6], b[a + 7]);
      case 9: return fromCharCode(b[a], b[a + 1], b[a + 2], b[a + 3], b[a + 4], b[a + 5], b[a + 6], b[a + 7], b[a + 8]);
      case 10: return fromCharCode(b[a], b[a + 1], b[a + 2], b[a + 3], b[a + 4], b[a + 5], b[a + 6], b[a + 7], b[a + 8], b[a + 9]);
      case 11: return fromCharCode(b[a], b[a + 1], b[a + 2], b[a + 3], b[a + 4], b[a + 5], b[a + 6], b[a + 7], b[a + 8], b[a + 9], b[a + 10]);
      case 12: return fromCharCode(b[a], b[a + 1], b[a + 2], b[a + 3], b[a + 4], b[a + 5], b[a + 6], b[a + 7], b[a + 8], b[a + 9], b[a + 10], b[a + 11]);
      case 13: return fromCharCode(b[a], b[a + 1], b[a + 2], b[a + 3], b[a + 4], b[a + 5], b[a + 6], b[a + 7], b[a + 8], b[a + 9], b[a + 10], b[a + 11], b[a + 12]);
      case 14: return fromCharCode(b[a], b[a + 1], b[a + 2], b[a + 3], b[a + 4], b[a + 5], b[a + 6], b[a + 7], b[a + 8], b[a + 9], b[a + 10], b[a + 11], b[a + 12], b[a + 13]);
      case 15: return fromCharCode(b[a], b[a + 1], b[a + 2], b[a + 3], b[a + 4], b[a + 5], b[a + 6], b[a + 7], b[a + 8], b[a + 9], b[a + 10], b[a + 11], b[a + 12], b[a + 13], b[a + 14]);
      case 16: return fromCharCode(b[a], b[a + 1], b[a + 2], b[a + 3], b[a + 4], b[a + 5], b[a + 6], b[a + 7], b[a + 8], b[a + 9], b[a + 10], b[a + 11], b[a + 12], b[a + 13], b[a + 14], b[a + 15]);
      default: return decoder.decode(b.subarray(a, a + length));
    }
  }

  function utf8At(address) {
    views();
    let end = address;
    while (u8[end] !== 0) ++end;
    return decoder.decode(u8.subarray(address, end));
  }

  // ---- numbers

  // The settings struct and the text buffer of format, in memory of their
  // own (the other functions share the scratch memory), made from format's
  // options. The options last seen, with the values their fields had, give
  // the same settings again without a check.
  const SETTINGS_BYTES = 40;
  let formatMemory = 0;
  let formatMemorySize = 0;
  let last = null;
  let lastFields = null;
  let prepared = null;

  function fieldsOf(o) {
    return [o.representation, o.precision, o.digits, o.size, o.trim, o.alwaysExponent,
      o.engineering, o.significant, o.fieldWidth, o.whole, o.noDecimals];
  }

  function unchanged(o) {
    const f = lastFields;
    return o.representation === f[0] && o.precision === f[1] && o.digits === f[2] &&
      o.size === f[3] && o.trim === f[4] && o.alwaysExponent === f[5] &&
      o.engineering === f[6] && o.significant === f[7] && o.fieldWidth === f[8] &&
      o.whole === f[9] && o.noDecimals === f[10];
  }

  function formatSettings(given) {
    if (given === last && prepared !== null && (given === undefined || unchanged(given))) {
      return prepared;
    }
    const o = options(given, "format options", FORMAT_KEYS);
    const representation = o.representation === undefined ? 0
      : representationNumber(o.representation);
    const precision = o.precision === undefined ? 2 : int(o.precision, "precision");
    const digits = o.digits === undefined ? 10 : int(o.digits, "digits");
    const size = o.size === undefined ? MIN_BUFFER : bufferSize(o.size);
    const trim = flag(o.trim, "trim");
    const alwaysExponent = flag(o.alwaysExponent, "alwaysExponent");
    const engineering = flag(o.engineering, "engineering");
    const significant = flag(o.significant, "significant");
    const fieldWidth = flag(o.fieldWidth, "fieldWidth");
    const whole = flag(o.whole, "whole");
    const noDecimals = flag(o.noDecimals, "noDecimals");
    if (SETTINGS_BYTES + size > formatMemorySize) {
      const address = allocate(SETTINGS_BYTES + size);
      if (formatMemory !== 0) wasm.free(formatMemory);
      formatMemory = address;
      formatMemorySize = SETTINGS_BYTES + size;
    }
    views();
    const at = formatMemory >> 2;
    i32[at] = representation;
    i32[at + 1] = precision;
    i32[at + 2] = digits;
    i32[at + 3] = trim;
    i32[at + 4] = alwaysExponent;
    i32[at + 5] = engineering;
    i32[at + 6] = significant;
    i32[at + 7] = fieldWidth;
    i32[at + 8] = whole;
    last = given;
    lastFields = given === undefined ? null : fieldsOf(given);
    prepared = { settings: formatMemory, buffer: formatMemory + SETTINGS_BYTES, size, noDecimals };
    return prepared;
  }

  function number(value) {
    if (typeof value !== "number") {
      throw new TypeError(`value must be a number, not ${describe(value)}`);
    }
    return value;
  }

  function format(value, given) {
    number(value);
    const s = formatSettings(given);
    const length = wasm.numlet_format_with(s.settings, value, s.buffer, s.size, s.noDecimals);
    return ascii(s.buffer, length);
  }

  function formatFlags(value, representation, precision, digits, flags, size = MIN_BUFFER) {
    number(value);
    const rep = representationNumber(representation);
    int(precision, "precision");
    int(digits, "digits");
    // unsigned long is 32 bits in WebAssembly.
    int(flags, "flags", 0, UINT_MAX);
    bufferSize(size);
    const buffer = reserve(size);
    const length = wasm.numlet_format(value, rep, precision, digits, flags | 0, buffer, size);
    return ascii(buffer, length >>> 0);
  }

  function formatMany(values, given) {
    if (values instanceof Float64Array) {
      // used as it is
    } else if (Array.isArray(values)) {
      for (let i = 0; i < values.length; ++i) {
        if (typeof values[i] !== "number") {
          throw new TypeError(`values[${i}] must be a number, not ${describe(values[i])}`);
        }
      }
    } else {
      throw new TypeError("values must be a Float64Array or an array of numbers, not " +
        describe(values));
    }
    const s = formatSettings(given);
    const count = values.length;
    if (count === 0) return [];
    // The values, the block and the needed size are this call's own; the
    // settings stay in format's memory meanwhile.
    const valuesAddress = allocate(count * 8 + 8);
    const needed = valuesAddress + count * 8;
    let block = 0;
    try {
      views();
      f64.set(values, valuesAddress >> 3);
      // Most texts of two decimals fit 12 bytes; a second call takes the
      // size the first one reports.
      let blockSize = count * 12;
      for (;;) {
        block = allocate(blockSize);
        const result = wasm.numlet_format_many(s.settings, valuesAddress, count, s.noDecimals,
          s.size, block, blockSize, 0, needed);
        views();
        if (result === 0) break;
        wasm.free(block);
        block = 0;
        if (result !== -2) throw new RangeError("the module ran out of memory");
        blockSize = i32[needed >> 2] >>> 0;
      }
      const used = (i32[needed >> 2] >>> 0) - 1;
      return decoder.decode(u8.subarray(block, block + used)).split("\0");
    } finally {
      if (block !== 0) wasm.free(block);
      wasm.free(valuesAddress);
    }
  }

  // ---- names

  // Texts laid out one after the other in the scratch memory, as UTF-8.
  class Layout {
    // `fixed` bytes for the call's structs come first.
    constructor(fixed) {
      this.texts = [];
      this.bytes = fixed;
    }

    // Room for `value` (null: none) as UTF-8 and its terminator: at most 3
    // bytes per UTF-16 unit. Returns its slot.
    add(value) {
      const slot = { text: value, offset: this.bytes };
      this.texts.push(slot);
      if (value !== null) this.bytes += 3 * value.length + 1;
      return slot;
    }

    // Room for `bytes` bytes that the call writes.
    room(bytes) {
      const slot = { text: null, offset: this.bytes };
      this.texts.push(slot);
      this.bytes += bytes;
      return slot;
    }

    // Writes the texts; each slot gets its address and its UTF-8 length.
    write() {
      if (this.bytes > MAX_TEXT) throw new RangeError("the texts are too long for the module");
      const base = reserve(this.bytes);
      for (const slot of this.texts) {
        slot.address = base + slot.offset;
        if (slot.text !== null) {
          const { written } = encoder.encodeInto(slot.text,
            u8.subarray(slot.address, slot.address + 3 * slot.text.length));
          u8[slot.address + written] = 0;
          slot.length = written;
        } else {
          slot.length = 0;
        }
      }
      return base;
    }
  }

  function separators(value, what) {
    if (value === undefined) return ".";
    return optionalText(value, what);
  }

  // Fills the numlet_name_options struct at `address` (44 bytes).
  function nameOptions(address, o, prefix, suffix, shortening) {
    const at = address >> 2;
    i32[at] = shortening.enabled;
    i32[at + 1] = shortening.hideMiddle;
    i32[at + 2] = shortening.atStart;
    i32[at + 3] = shortening.bySegments;
    i32[at + 4] = o.hasPrefix === undefined ? 1 : flag(o.hasPrefix, "hasPrefix");
    i32[at + 5] = o.hasSuffix === undefined ? 1 : flag(o.hasSuffix, "hasSuffix");
    i32[at + 6] = o.prefixCount === undefined ? 1 : int(o.prefixCount, "prefixCount");
    i32[at + 7] = o.suffixCount === undefined ? 1 : int(o.suffixCount, "suffixCount");
    i32[at + 8] = prefix.text === null ? 0 : prefix.address;
    i32[at + 9] = suffix.text === null ? 0 : suffix.address;
    i32[at + 10] = UTF8;
  }

  const NAME_OPTIONS_BYTES = 44;

  function split(name, given) {
    text(name, "name");
    const o = options(given, "split options", SPLIT_KEYS);
    const layout = new Layout(NAME_OPTIONS_BYTES);
    const nameSlot = layout.add(name);
    const prefix = layout.add(separators(o.prefixSeparators, "prefixSeparators"));
    const suffix = layout.add(separators(o.suffixSeparators, "suffixSeparators"));
    const parts = [layout.room(3 * name.length + 1), layout.room(3 * name.length + 1),
      layout.room(3 * name.length + 1)];
    flag(o.hasPrefix, "hasPrefix");
    flag(o.hasSuffix, "hasSuffix");
    const shortening = { enabled: 1, hideMiddle: 0, atStart: flag(o.suffixFirst, "suffixFirst"),
      bySegments: 0 };
    if (o.prefixCount !== undefined) int(o.prefixCount, "prefixCount");
    if (o.suffixCount !== undefined) int(o.suffixCount, "suffixCount");
    const base = layout.write();
    nameOptions(base, o, prefix, suffix, shortening);
    wasm.numlet_split(base, nameSlot.address, parts[0].address, parts[1].address,
      parts[2].address);
    return parts.map((part) => utf8At(part.address));
  }

  // ---- measurers

  // The JavaScript measurers of the calls under way, by number; the module
  // calls back into them through its imports.
  const measurers = new Map();
  let nextMeasurer = 1;

  // Stores the width `ask` gives for measurer `id`, or returns 0 when it
  // throws (kept for the caller) or an earlier call of the measurer threw.
  function answer(id, widthAddress, ask) {
    const m = measurers.get(id);
    if (m === undefined || m.error !== null) return 0;
    try {
      const width = ask(m);
      views();
      i32[widthAddress >> 2] = width;
      return 1;
    } catch (error) {
      m.error = error;
      return 0;
    }
  }

  function callMeasure(id, address, count, widthAddress) {
    return answer(id, widthAddress, (m) => {
      views();
      return m.width(decoder.decode(u8.subarray(address, address + count)));
    });
  }

  function callAverage(id, widthAddress) {
    return answer(id, widthAddress, (m) => m.average());
  }

  // The mean width of the printable ASCII characters, rounded half up.
  function asciiAverage(width) {
    let total = 0;
    for (let c = 0x20; c < 0x7f; ++c) total += width(String.fromCharCode(c));
    return Math.floor((2 * total + 95) / 190);
  }

  function functionMeasurer(measure, averageWidth) {
    const width = (value) => int(measure(value), "the width the measure function gave");
    const average = averageWidth !== undefined
      ? () => int(averageWidth, "averageWidth")
      : () => asciiAverage(width);
    return { width, average, error: null };
  }

  function shorten(name, width, given) {
    text(name, "name");
    int(width, "width");
    const o = options(given, "shorten options", SHORTEN_KEYS);
    const chosen = ["pitch", "measure", "font"].filter((key) => o[key] !== undefined);
    if (chosen.length > 1) {
      throw new TypeError(`give one measurer, not ${chosen.join(" and ")}`);
    }
    const shortening = {
      enabled: o.enabled === undefined ? 1 : flag(o.enabled, "enabled"),
      hideMiddle: flag(o.hideMiddle, "hideMiddle"),
      atStart: flag(o.atStart, "atStart"),
      bySegments: flag(o.bySegments, "bySegments"),
    };
    flag(o.hasPrefix, "hasPrefix");
    flag(o.hasSuffix, "hasSuffix");
    if (o.prefixCount !== undefined) int(o.prefixCount, "prefixCount");
    if (o.suffixCount !== undefined) int(o.suffixCount, "suffixCount");
    const inPlace = flag(o.inPlace, "inPlace");
    let measurer = null;
    if (o.pitch !== undefined) {
      int(o.pitch, "pitch");
    } else if (o.measure !== undefined) {
      if (typeof o.measure !== "function") {
        throw new TypeError(`measure must be a function, not ${describe(o.measure)}`);
      }
      if (o.averageWidth !== undefined) int(o.averageWidth, "averageWidth");
      measurer = functionMeasurer(o.measure, o.averageWidth);
    } else {
      const font = o.font === undefined ? "16px sans-serif" : o.font;
      if (typeof font !== "string") {
        throw new TypeError(`font must be a CSS font string, not ${describe(font)}`);
      }
      if (o.averageWidth !== undefined) int(o.averageWidth, "averageWidth");
      const canvas = fontMeasurer(font);
      measurer = { width: canvas.width, average: o.averageWidth !== undefined
        ? () => o.averageWidth : canvas.average, error: null };
    }
    const layout = new Layout(NAME_OPTIONS_BYTES + 12 + 8);
    const nameSlot = layout.add(name);
    const prefix = layout.add(separators(o.prefixSeparators, "prefixSeparators"));
    const suffix = layout.add(separators(o.suffixSeparators, "suffixSeparators"));
    const encodedLimit = 3 * name.length;
    let budget = 0;
    let out = null;
    if (!inPlace) {
      budget = o.size === undefined ? null : int(o.size, "size", 0, UINT_MAX);
      if (budget !== null && budget > MAX_TEXT) {
        throw new RangeError(`size ${budget} is more than the module can hold`);
      }
      out = layout.room((budget === null ? encodedLimit + 3 : budget) + 1);
    }
    const base = layout.write();
    if (!inPlace && budget === null) budget = nameSlot.length + 3;
    nameOptions(base, o, prefix, suffix, shortening);
    const measurerAddress = base + NAME_OPTIONS_BYTES;
    const widthAddress = measurerAddress + 12;
    const shortenedAddress = widthAddress + 4;
    let id = 0;
    if (measurer === null) {
      i32[widthAddress >> 2] = o.pitch;
      wasm.numlet_fixed_pitch_measurer(measurerAddress, widthAddress);
    } else {
      id = nextMeasurer;
      nextMeasurer = nextMeasurer === INT_MAX ? 1 : nextMeasurer + 1;
      measurers.set(id, measurer);
      wasm.numlet_js_measurer(measurerAddress, id);
    }
    views();
    i32[shortenedAddress >> 2] = 0;
    let result;
    if (id !== 0) ++measuring;
    try {
      result = inPlace
        ? wasm.numlet_shorten_in_place(base, nameSlot.address, measurerAddress, width,
          shortenedAddress)
        : wasm.numlet_shorten(base, nameSlot.address, measurerAddress, width, out.address,
          budget, shortenedAddress);
    } finally {
      if (id !== 0) {
        --measuring;
        measurers.delete(id);
      }
    }
    if (measurer !== null && measurer.error !== null) throw measurer.error;
    if (result === 0) throw new RangeError("the module ran out of memory");
    views();
    return { text: utf8At(result), shortened: i32[shortenedAddress >> 2] !== 0 };
  }

  // ---- extend

  const PIECES = ["name", "level1", "level2", "level3", "parent", "alternative", "owner",
    "suffix"];

  function extend(name, given) {
    const o = options(given, "extend options", EXTEND_KEYS);
    const pieces = { ...o, name };
    const texts = PIECES.map((piece) => optionalText(pieces[piece], piece));
    const given_ = (piece) => texts[PIECES.indexOf(piece)] !== null;
    let flags;
    if (o.flags === undefined) {
      // The tool's default: every level and parent given is written.
      flags = 0;
      if (given_("level1")) flags |= XN_LEVEL1;
      if (given_("level3")) flags |= XN_LEVEL3;
      if (given_("level2")) flags |= XN_LEVEL2 | XN_LEVELS_LEVEL2;
      if (given_("parent")) flags |= XN_PARENT | XN_LEVELS_PARENT;
    } else {
      flags = int(o.flags, "flags", INT_MIN, UINT_MAX) | 0;
    }
    const byOwnerGiven = o.byOwner !== undefined ? flag(o.byOwner, "byOwner") : null;
    const byLevelsGiven = o.byLevels !== undefined ? flag(o.byLevels, "byLevels") : null;
    if (byOwnerGiven !== null && byLevelsGiven !== null && byOwnerGiven === byLevelsGiven) {
      throw new TypeError("byOwner and byLevels contradict each other: give one of them");
    }
    // An object with an owner is one qualified by owner unless told
    // otherwise, as with the tool.
    let byOwner;
    if (byOwnerGiven !== null) byOwner = byOwnerGiven;
    else if (byLevelsGiven !== null) byOwner = byLevelsGiven ? 0 : 1;
    else byOwner = given_("owner") ? 1 : 0;
    const ownerFirst = flag(o.ownerFirst, "ownerFirst");
    const preferAlternative = flag(o.preferAlternative, "preferAlternative");
    const size = o.size === undefined ? 4096 : int(o.size, "size", 0, UINT_MAX);
    if (size > MAX_TEXT) throw new RangeError(`size ${size} is more than the module can hold`);
    const OBJECT_BYTES = 48;
    const layout = new Layout(OBJECT_BYTES);
    const slots = texts.map((piece) => layout.add(piece));
    const out = layout.room(size + 1);
    const base = layout.write();
    const at = base >> 2;
    i32[at] = ownerFirst;
    i32[at + 1] = preferAlternative;
    i32[at + 2] = byOwner ? 0 : 1;
    // The struct's order: name, level1, level2, level3, parent, alternative,
    // owner, suffix, as PIECES.
    slots.forEach((slot, i) => { i32[at + 3 + i] = slot.text === null ? 0 : slot.address; });
    i32[at + 11] = UTF8;
    const result = wasm.numlet_extend(base, flags, out.address, size);
    if (result === 0) throw new RangeError("the module could not compose the name");
    return utf8At(out.address);
  }

  function version() {
    return utf8At(wasm.numlet_version());
  }

  // Bytes of the module's heap in use: the same before and after any number
  // of calls (the scratch memory and format's aside, which only grow).
  function memoryInUse() {
    return wasm.numlet_js_heap_in_use() >>> 0;
  }

  return {
    imports: { measure_text: callMeasure, average_char_width: callAverage },
    api: {
      format, formatFlags, formatMany, split, shorten, extend, version, memoryInUse,
    },
  };
}

// ---------------------------------------------------------------------------
// The browser's measurer of a CSS font: each character's advance as the
// canvas reports it, rounded to whole pixels one by one (no kerning, as
// GDI's widths), and the mean width of the printable ASCII characters.

const fontCache = new Map();

function fontMeasurer(font) {
  let m = fontCache.get(font);
  if (m !== undefined) return m;
  const context = canvasContext();
  if (context === null) {
    throw new TypeError("measuring a {font} needs a canvas (a browser); give shorten " +
      "{measure} (a function of the text) or {pitch} here");
  }
  context.font = font;
  const advances = new Map();
  const advance = (character) => {
    let w = advances.get(character);
    if (w === undefined) {
      context.font = font;
      w = Math.round(context.measureText(character).width);
      advances.set(character, w);
    }
    return w;
  };
  const width = (value) => {
    let total = 0;
    for (const character of value) total += advance(character);
    return total;
  };
  let average = null;
  m = {
    width,
    average: () => {
      if (average === null) {
        let total = 0;
        for (let c = 0x20; c < 0x7f; ++c) total += advance(String.fromCharCode(c));
        average = Math.floor((2 * total + 95) / 190);
      }
      return average;
    },
  };
  if (fontCache.size >= 16) fontCache.clear();
  fontCache.set(font, m);
  return m;
}

let sharedContext;
function canvasContext() {
  if (sharedContext !== undefined) return sharedContext;
  sharedContext = null;
  if (typeof OffscreenCanvas === "function") {
    sharedContext = new OffscreenCanvas(1, 1).getContext("2d");
  } else if (typeof document === "object" && document !== null &&
             typeof document.createElement === "function") {
    sharedContext = document.createElement("canvas").getContext("2d");
  }
  return sharedContext;
}

// ---------------------------------------------------------------------------
// The module's imports, and the start of an instance made with them.

function moduleImports(hooks) {
  return {
    numlet: {
      measure_text: (id, text, count, width) => hooks.measure_text(id, text, count, width),
      average_char_width: (id, width) => hooks.average_char_width(id, width),
    },
    wasi_snapshot_preview1: {
      proc_exit: (code) => { throw new Error(`numlet's module stopped with exit code ${code}`); },
    },
    env: { emscripten_notify_memory_growth: () => {} },
  };
}

function start(instance, hooks) {
  instance.exports._initialize();
  const bound = bind(instance);
  Object.assign(hooks, bound.imports);
  return bound.api;
}

// The browser's measurer of `font` for callers: {width(text), average()}.
function fontMeasure(font) {
  if (typeof font !== "string") {
    throw new TypeError(`font must be a CSS font string, not ${describe(font)}`);
  }
  const m = fontMeasurer(font);
  return { width: m.width, average: m.average };
}

export { moduleImports, start, fontMeasure, REPRESENTATIONS, TRIM_ZEROS, WHOLE_NUMBER, FIELD_WIDTH, ALWAYS_EXPONENT, SIGNIFICANT, ENGINEERING, XN_LEVEL1, XN_LEVEL3, XN_PARENT, XN_LEVEL2, XN_QUOTE, XN_NO_ALTERNATIVE, XN_LEVELS_PARENT, XN_LEVELS_LEVEL2 };
