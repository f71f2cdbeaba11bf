// The native library's texts (lines written by GenerateCases.c) against the
// package's: every format value one by one and all of a block in one
// formatMany call, the flags form, and the name functions in UTF-8. Used
// by the Node tests and the browser page alike.

const bitsView = new DataView(new ArrayBuffer(8));

function fromBits(hex) {
  bitsView.setBigUint64(0, BigInt("0x" + hex));
  return bitsView.getFloat64(0);
}

// The block's values in a Float64Array, bit for bit (NaNs keep their sign
// and payload there).
function valuesOf(hexes) {
  const values = new Float64Array(hexes.length);
  const view = new DataView(values.buffer);
  hexes.forEach((hex, i) => view.setBigUint64(8 * i, BigInt("0x" + hex), true));
  return values;
}

const rule = (text) => {
  let width = 0;
  for (const character of text) width += 3 + (character.codePointAt(0) % 7);
  return width;
};


// Runs the cases of `lines` (at most `limit` values of the format
// functions, all name cases); returns {passed, failed, values, failures}.
export function runCases(numlet, lines, limit = Infinity) {
  let passed = 0;
  let failed = 0;
  let values = 0;
  const failures = [];
  const check = (what, actual, expected) => {
    if (actual === expected) {
      ++passed;
    } else {
      ++failed;
      if (failures.length < 10) failures.push(`${what}: ${JSON.stringify(actual)} != ${JSON.stringify(expected)}`);
    }
  };
  for (const line of lines) {
    if (line === "") continue;
    const c = JSON.parse(line);
    const kind = c[0];
    if (kind === "format") {
      if (values >= limit) continue;
      const [, representation, precision, digits, trim, alwaysExponent, engineering, significant,
        fieldWidth, whole, noDecimals, size, hexes, texts] = c;
      const options = {
        representation, precision, digits, trim: !!trim, alwaysExponent: !!alwaysExponent,
        engineering: !!engineering, significant: !!significant, fieldWidth: !!fieldWidth,
        whole: !!whole, noDecimals: !!noDecimals, size,
      };
      const settings = JSON.stringify(options);
      hexes.forEach((hex, i) => {
        check(`format(0x${hex}, ${settings})`, numlet.format(fromBits(hex), options), texts[i]);
      });
      const many = numlet.formatMany(valuesOf(hexes), options);
      check(`formatMany(${settings}) count`, many.length, texts.length);
      many.forEach((text, i) => check(`formatMany(0x${hexes[i]}, ${settings})`, text, texts[i]));
      values += hexes.length;
    } else if (kind === "flags") {
      if (values >= limit) continue;
      const [, representation, precision, digits, flags, size, hexes, texts] = c;
      hexes.forEach((hex, i) => {
        check(`formatFlags(0x${hex}, ${representation}, ${precision}, ${digits}, ${flags}, ${size})`,
          numlet.formatFlags(fromBits(hex), representation, precision, digits, flags, size),
          texts[i]);
      });
      values += hexes.length;
    } else if (kind === "split") {
      const [, name, prefixSeparators, suffixSeparators, prefixCount, suffixCount, hasPrefix,
        hasSuffix, suffixFirst, prefix, middle, suffix] = c;
      const options = {
        prefixSeparators, suffixSeparators, prefixCount,
        suffixCount, hasPrefix: !!hasPrefix, hasSuffix: !!hasSuffix, suffixFirst: !!suffixFirst,
      };
      check(`split(${JSON.stringify(name)}, ${JSON.stringify(options)})`,
        JSON.stringify(numlet.split(name, options)), JSON.stringify([prefix, middle, suffix]));
    } else if (kind === "shorten") {
      const [, measurer, name, width, setting, prefixSeparators, suffixSeparators, prefixCount,
        suffixCount, hasPrefix, hasSuffix, atStart, hideMiddle, bySegments, enabled, size,
        inPlace, text, shortened] = c;
      const options = {
        prefixSeparators, suffixSeparators, prefixCount, suffixCount, hasPrefix: !!hasPrefix,
        hasSuffix: !!hasSuffix, atStart: !!atStart, hideMiddle: !!hideMiddle,
        bySegments: !!bySegments, enabled: !!enabled, inPlace: !!inPlace,
      };
      if (size >= 0) options.size = size;
      if (measurer === "pitch") {
        options.pitch = setting;
      } else {
        options.measure = rule;
        if (setting >= 0) options.averageWidth = setting;
      }
      const result = numlet.shorten(name, width, options);
      check(`shorten(${JSON.stringify(name)}, ${width}, ${JSON.stringify({ ...options, measure: measurer })})`,
        JSON.stringify([result.text, result.shortened]), JSON.stringify([text, !!shortened]));
    } else if (kind === "extend") {
      const [, name, level1, level2, level3, parent, alternative, owner, suffix, ownerFirst,
        preferAlternative, byOwner, flags, size, text] = c;
      const options = {
        level1, level2, level3, parent, alternative, owner, suffix, ownerFirst: !!ownerFirst,
        preferAlternative: !!preferAlternative, byOwner: !!byOwner, flags, size,
      };
      check(`extend(${JSON.stringify(name)}, ${JSON.stringify(options)})`,
        numlet.extend(name, options), text);
    } else {
      throw new Error(`unknown case kind ${kind}`);
    }
  }
  return { passed, failed, values, failures };
}
