// Cuts the bundled fonts down to the glyphs the game can show, for the browser build, where
// every byte travels: printable ASCII and every other character that appears in the game's
// sources and level files. Glyph numbers stay as they are (unused glyphs become empty), so the
// metrics, the character map and the kerning tables keep working untouched; the glyph names,
// the hinting programs (the text renderer does not hint) and the tables it never reads are
// left out. A face whose tables cannot be read is copied whole, with a warning.
//
// Usage: node tools/subset-fonts.mjs OUT_DIR FONT... --text DIR_OR_FILE...
import { mkdirSync, readFileSync, readdirSync, statSync, writeFileSync } from "node:fs";
import { basename, extname, join } from "node:path";

const args = process.argv.slice(2);
const split = args.indexOf("--text");
const [outDir, ...fonts] = split < 0 ? args : args.slice(0, split);
const textRoots = split < 0 ? [] : args.slice(split + 1);
const dropped = new Set(["FFTM", "GDEF", "GSUB", "MATH", "cvt ", "fpgm", "prep", "hdmx", "LTSH", "VDMX", "DSIG"]);

function charactersUsed() {
  const used = new Set();
  for (let c = 0x20; c < 0x7f; ++c) used.add(c);
  const add = (text) => {
    for (const ch of text) if (ch.codePointAt(0) >= 0x80 && ch !== "\ufffd") used.add(ch.codePointAt(0));
  };
  const visit = (path) => {
    if (statSync(path).isDirectory()) {
      for (const entry of readdirSync(path)) visit(join(path, entry));
    } else if ([".cpp", ".h", ".json"].includes(extname(path))) {
      const text = readFileSync(path, "utf8");
      add(text);
      // Characters spelled as UTF-8 escapes in C++ strings ("\xE2\x80\x99").
      for (const run of text.match(/(\\x[0-9A-Fa-f]{2})+/g) || [])
        add(Buffer.from(run.split("\\x").slice(1).map((h) => parseInt(h, 16))).toString("utf8"));
      // And as universal character names ("\u2014", "\U0001F682").
      for (const [, short, long] of text.matchAll(/\\u([0-9A-Fa-f]{4})|\\U([0-9A-Fa-f]{8})/g))
        add(String.fromCodePoint(parseInt(short || long, 16)));
    }
  };
  textRoots.forEach(visit);
  return used;
}

function tablesOf(font) {
  const count = font.readUInt16BE(4);
  const tables = new Map();
  for (let i = 0; i < count; ++i) {
    const at = 12 + 16 * i;
    tables.set(font.toString("latin1", at, at + 4), { offset: font.readUInt32BE(at + 8), length: font.readUInt32BE(at + 12) });
  }
  return tables;
}

// Glyph ids of `codes` through the (3,1) or (3,10) character map.
function glyphsOf(font, cmap, codes) {
  const found = new Set([0]);
  const subtables = font.readUInt16BE(cmap.offset + 2);
  for (let i = 0; i < subtables; ++i) {
    const platform = font.readUInt16BE(cmap.offset + 4 + 8 * i);
    const at = cmap.offset + font.readUInt32BE(cmap.offset + 8 + 8 * i);
    if (platform !== 3 && platform !== 0) continue;
    const format = font.readUInt16BE(at);
    if (format === 4) {
      const segments = font.readUInt16BE(at + 6) / 2;
      const ends = at + 14, starts = ends + 2 * segments + 2, deltas = starts + 2 * segments, ranges = deltas + 2 * segments;
      for (const code of codes) {
        for (let s = 0; s < segments; ++s) {
          if (code > font.readUInt16BE(ends + 2 * s)) continue;
          const start = font.readUInt16BE(starts + 2 * s);
          if (code < start) break;
          const delta = font.readInt16BE(deltas + 2 * s), range = font.readUInt16BE(ranges + 2 * s);
          let glyph = 0;
          if (range === 0) glyph = (code + delta) & 0xffff;
          else {
            const g = font.readUInt16BE(ranges + 2 * s + range + 2 * (code - start));
            if (g) glyph = (g + delta) & 0xffff;
          }
          if (glyph) found.add(glyph);
          break;
        }
      }
    } else if (format === 12) {
      const groups = font.readUInt32BE(at + 12);
      for (const code of codes)
        for (let g = 0; g < groups; ++g) {
          const p = at + 16 + 12 * g;
          const first = font.readUInt32BE(p), last = font.readUInt32BE(p + 4);
          if (code >= first && code <= last) found.add(font.readUInt32BE(p + 8) + code - first);
        }
    }
  }
  return found;
}

function subset(font, codes) {
  const tables = tablesOf(font);
  const head = tables.get("head"), loca = tables.get("loca"), glyf = tables.get("glyf"), maxp = tables.get("maxp");
  if (!head || !loca || !glyf || !maxp || !tables.get("cmap")) throw new Error("not a TrueType font with outlines");
  const glyphCount = font.readUInt16BE(maxp.offset + 4);
  const longOffsets = font.readInt16BE(head.offset + 50) === 1;
  const offsetOf = (g) => (longOffsets ? font.readUInt32BE(loca.offset + 4 * g) : 2 * font.readUInt16BE(loca.offset + 2 * g));
  const keep = glyphsOf(font, tables.get("cmap"), codes);
  // Composite glyphs bring their parts.
  for (const g of [...keep]) {
    const stack = [g];
    while (stack.length) {
      const glyph = stack.pop();
      const start = glyf.offset + offsetOf(glyph), end = glyf.offset + offsetOf(glyph + 1);
      if (end - start < 10 || font.readInt16BE(start) >= 0) continue;
      let p = start + 10, flags;
      do {
        flags = font.readUInt16BE(p);
        const part = font.readUInt16BE(p + 2);
        if (!keep.has(part)) { keep.add(part); stack.push(part); }
        p += 4 + (flags & 1 ? 4 : 2) + (flags & 8 ? 2 : flags & 0x40 ? 4 : flags & 0x80 ? 8 : 0);
      } while (flags & 0x20);
    }
  }
  const outlines = [], offsets = Buffer.alloc(4 * (glyphCount + 1));
  let size = 0;
  for (let g = 0; g < glyphCount; ++g) {
    offsets.writeUInt32BE(size, 4 * g);
    if (!keep.has(g)) continue;
    const data = font.subarray(glyf.offset + offsetOf(g), glyf.offset + offsetOf(g + 1));
    const padded = Buffer.alloc((data.length + 3) & ~3);
    data.copy(padded);
    outlines.push(padded);
    size += padded.length;
  }
  offsets.writeUInt32BE(size, 4 * glyphCount);
  const replaced = new Map([["glyf", Buffer.concat(outlines)], ["loca", offsets]]);
  const newHead = Buffer.from(font.subarray(head.offset, head.offset + head.length));
  newHead.writeInt16BE(1, 50);  // long loca offsets
  newHead.writeUInt32BE(0, 8);  // checksum adjustment: nothing here reads it
  replaced.set("head", newHead);
  const post = tables.get("post");
  if (post) {  // version 3: no glyph names
    const p = Buffer.from(font.subarray(post.offset, post.offset + 32));
    p.writeUInt32BE(0x00030000, 0);
    replaced.set("post", p);
  }
  const kept = [...tables.keys()].filter((t) => !dropped.has(t)).sort();
  const header = Buffer.alloc(12 + 16 * kept.length);
  font.copy(header, 0, 0, 4);
  let shift = 0;
  while (1 << (shift + 1) <= kept.length) ++shift;
  header.writeUInt16BE(kept.length, 4);
  header.writeUInt16BE(16 << shift, 6);
  header.writeUInt16BE(shift, 8);
  header.writeUInt16BE(kept.length * 16 - (16 << shift), 10);
  const bodies = [];
  let at = header.length;
  kept.forEach((tag, i) => {
    const t = tables.get(tag);
    const data = replaced.get(tag) || font.subarray(t.offset, t.offset + t.length);
    const padded = Buffer.alloc((data.length + 3) & ~3);
    data.copy(padded);
    let sum = 0;
    for (let p = 0; p < padded.length; p += 4) sum = (sum + padded.readUInt32BE(p)) >>> 0;
    header.write(tag, 12 + 16 * i, "latin1");
    header.writeUInt32BE(sum, 16 + 16 * i);
    header.writeUInt32BE(at, 20 + 16 * i);
    header.writeUInt32BE(data.length, 24 + 16 * i);
    bodies.push(padded);
    at += padded.length;
  });
  return { bytes: Buffer.concat([header, ...bodies]), glyphs: keep.size };
}

mkdirSync(outDir, { recursive: true });
const codes = [...charactersUsed()];
for (const path of fonts) {
  const font = readFileSync(path);
  const out = join(outDir, basename(path));
  try {
    const { bytes, glyphs } = subset(font, codes);
    writeFileSync(out, bytes);
    console.log(`${basename(path)}: ${glyphs} glyphs for ${codes.length} characters, ${font.length} -> ${bytes.length} bytes`);
  } catch (error) {
    console.warn(`${basename(path)}: ${error.message}; copied whole`);
    writeFileSync(out, font);
  }
}
