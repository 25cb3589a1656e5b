// The font cutter (tools/subset-fonts.mjs) keeps the glyph of every character the game's sources
// spell, whichever way a C++ string spells it: as itself, as UTF-8 escapes, or as a universal
// character name. A face cut for a source that names the character is larger than one cut for
// a source with plain ASCII only, by the glyph kept. Run by ctest (subset_fonts) or directly:
// node --test tests/tools/subset_fonts_test.mjs
import { test } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdtempSync, mkdirSync, statSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const repo = join(dirname(fileURLToPath(import.meta.url)), "..", "..");
const font = join(repo, "assets", "fonts", "DejaVuSans.ttf");
const base = mkdtempSync(join(tmpdir(), "subset-fonts-"));

function cutFor(name, source) {
  const dir = join(base, name);
  mkdirSync(join(dir, "src"), { recursive: true });
  writeFileSync(join(dir, "src", "strip.cpp"), source);
  const run = spawnSync(process.execPath, [join(repo, "tools", "subset-fonts.mjs"), join(dir, "out"), font, "--text", join(dir, "src")]);
  assert.equal(run.status, 0, String(run.stderr));
  return statSync(join(dir, "out", "DejaVuSans.ttf")).size;
}

test("an em dash is kept however the source spells it", () => {
  const ascii = cutFor("ascii", 'text = "-";\n');
  for (const [name, source] of [
    ["itself", 'text = "\u2014";\n'],
    ["utf-8 escapes", 'text = "\\xE2\\x80\\x94";\n'],
    ["short name", 'text = "\\u2014";\n'],
    ["long name", 'text = "\\U00002014";\n'],
  ])
    assert.ok(cutFor(name, source) > ascii, `${name}: the dash's glyph was dropped`);
});
