// Declarations of the numlet package (index.js and index.cjs).

/** A representation by name (any case) or number; another number gives "". */
export type Representation = "decimal" | "fixed" | "significant" | "scientific" | number;

/** The nine settings of a format, with the defaults of the Python package. */
export interface FormatOptions {
  /** "decimal" (0, the default), "fixed" (1), "significant" (2), "scientific" (3). */
  representation?: Representation;
  /** Decimals (significant digits with `significant`); negative: use `digits`. Default 2. */
  precision?: number;
  /** Field width of fixed, digits of significant, range limit of scientific. Default 10. */
  digits?: number;
  /** Removes trailing zeros of the fraction: 0.050 -> 0.05. */
  trim?: boolean;
  /** Writes whole numbers as integers. */
  whole?: boolean;
  /** fixed: right-aligns the text in `digits` characters. */
  fieldWidth?: boolean;
  /** scientific: always the exponent form. */
  alwaysExponent?: boolean;
  /** scientific: precision counts significant digits. */
  significant?: boolean;
  /** scientific: the exponent is a multiple of 3. */
  engineering?: boolean;
  /** Precision 0 outside fixed and significant. */
  noDecimals?: boolean;
  /** The buffer in bytes, at least 352 (the default); longer texts are cut to size - 1. */
  size?: number;
}

/** The text of `value` under the settings. */
export function format(value: number, options?: FormatOptions): string;

/** The text of the flags form: `flags` a sum of TRIM_ZEROS ... ENGINEERING
    (from 0 to 2**32 - 1; other bits are ignored). */
export function formatFlags(value: number, representation: Representation, precision: number,
                            digits: number, flags: number, size?: number): string;

/** The texts of format for every value, formatted in one call into the module's memory. */
export function formatMany(values: Float64Array | readonly number[], options?: FormatOptions): string[];

/** How a name is split: the prefix runs up to and including the
    prefixCount-th prefix separator, the suffix from the suffixCount-th
    suffix separator from the end. A separators string is a set of
    characters; null: none. Defaults ".", ".", 1, 1, true, true. */
export interface SplitOptions {
  prefixSeparators?: string | null;
  suffixSeparators?: string | null;
  prefixCount?: number;
  suffixCount?: number;
  hasPrefix?: boolean;
  hasSuffix?: boolean;
}

/** Splits `name` into [prefix, middle, suffix]. */
export function split(name: string, options?: SplitOptions & { suffixFirst?: boolean }): [string, string, string];

/** The common options of shorten. */
export interface ShortenCommon extends SplitOptions {
  /** Cuts at the start of the middle (the suffix is split off first). */
  atStart?: boolean;
  /** Always hides the whole middle. */
  hideMiddle?: boolean;
  /** Cuts whole segments. */
  bySegments?: boolean;
  /** false leaves names as they are. Default true. */
  enabled?: boolean;
  /** The budget of the result in UTF-8 bytes; default the name's length + 3. */
  size?: number;
  /** Shortens as the in-place function does: never longer than the name. */
  inPlace?: boolean;
  /** The average character width; by default the measurer's. */
  averageWidth?: number;
}

/** One measurer: `pitch` pixels per character, a function giving the width
    of a text in whole pixels (it may call format and formatMany, not the
    name functions), or a CSS font measured on a canvas (browsers; the
    default there is "16px sans-serif"). */
export type ShortenOptions = ShortenCommon & (
  | { pitch: number; measure?: undefined; font?: undefined }
  | { measure: (text: string) => number; pitch?: undefined; font?: undefined }
  | { font?: string; pitch?: undefined; measure?: undefined });

export interface Shortened {
  text: string;
  /** Whether the middle was shortened. */
  shortened: boolean;
}

/** Fits `name` into `width` pixels by replacing part of its middle with "...". */
export function shorten(name: string, width: number, options?: ShortenOptions): Shortened;

/** The pieces and style of an object's name; null and "" are absent. */
export interface ExtendOptions {
  level1?: string | null;
  level2?: string | null;
  level3?: string | null;
  parent?: string | null;
  alternative?: string | null;
  owner?: string | null;
  suffix?: string | null;
  /** Qualified by owner; by default when an owner is given. */
  byOwner?: boolean;
  /** Qualified by levels (the default without an owner). */
  byLevels?: boolean;
  ownerFirst?: boolean;
  preferAlternative?: boolean;
  /** XN_ bits; by default those that write every level and parent given. */
  flags?: number;
  /** The budget of the result in UTF-8 bytes. Default 4096. */
  size?: number;
}

/** The qualified name of an object, composed from its pieces. */
export function extend(name: string | null | undefined, options?: ExtendOptions): string;

/** The browser's measurer of a CSS font, the one shorten uses for {font}:
    each character's canvas advance rounded to whole pixels, summed (no
    kerning), and the mean width of the printable ASCII characters. Throws
    TypeError where there is no canvas (Node). */
export function fontMeasure(font: string): { width(text: string): number; average(): number };

/** The library's version text, e.g. "0.1.0". */
export function version(): string;

/** Bytes of the module's heap in use (for leak checks). */
export function memoryInUse(): number;

export const REPRESENTATIONS: Readonly<{ decimal: 0; fixed: 1; significant: 2; scientific: 3 }>;
export const TRIM_ZEROS: 0x01;
export const WHOLE_NUMBER: 0x02;
export const FIELD_WIDTH: 0x04;
export const ALWAYS_EXPONENT: 0x08;
export const SIGNIFICANT: 0x10;
export const ENGINEERING: 0x20;
export const XN_LEVEL1: 0x02;
export const XN_LEVEL3: 0x04;
export const XN_PARENT: 0x08;
export const XN_LEVEL2: 0x10;
export const XN_QUOTE: 0x40;
export const XN_NO_ALTERNATIVE: 0x80;
export const XN_LEVELS_PARENT: 0x100;
export const XN_LEVELS_LEVEL2: 0x200;
