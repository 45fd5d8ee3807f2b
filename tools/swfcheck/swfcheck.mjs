// Reads a movie file with swf-parser (action records with avm1-parser) and
// prints what it holds as JSON; with an expectations file, checks the values
// at the paths it names instead.
//
//   node swfcheck.mjs <movie.swf>                      prints the movie
//   node swfcheck.mjs <movie.swf> <expectations.json>  exit 0 when all match
//
// Expectations are {"path": value}; a path is keys and indexes joined by dots
// ("tags.3.matrix.scaleX", "tagCodes", "header.frameCount"); null expects the
// value to be absent. Fixed-point
// values read as their raw integers, enumerations as their names, action
// records as lists of decoded actions. "tagCodes" lists the raw codes of the
// main timeline's tags, read from the tag headers; "signature" is "FWS" or
// "CWS".
//
// Exit codes: 0 good, 1 a value differs, 2 the movie could not be read.

import { readFileSync } from "node:fs";
import { inflateSync } from "node:zlib";
import { parseSwf } from "swf-parser";
import { TagType, FillStyleType, ShapeRecordType } from "swf-types";
import { Avm1Parser } from "avm1-parser";
import { ActionType } from "avm1-types/action-type";
import { PushValueType } from "avm1-types/push-value-type";

const problems = [];

function decodeActions(bytes) {
  const parser = new Avm1Parser(bytes);
  const actions = [];
  for (;;) {
    if (parser.getBytePos() >= bytes.length) {
      problems.push("action list without its end flag");
      break;
    }
    const action = parser.readNext();
    if (action === undefined) {
      problems.push("unreadable action record");
      break;
    }
    const name = ActionType[action.action];
    if (name === "End") break;
    if (name === "Raw" || name === undefined) problems.push(`unknown action code ${action.code}`);
    const out = { ...action, action: name };
    if (Array.isArray(action.values))
      out.values = action.values.map((v) =>
        v.value === undefined ? { type: PushValueType[v.type] } : { type: PushValueType[v.type], value: v.value });
    actions.push(normalise(out, ""));
  }
  if (parser.getBytePos() !== bytes.length) problems.push("bytes after an action list's end flag");
  return actions;
}

function isEpsilons(value) {
  return value !== null && typeof value === "object" && Object.keys(value).length === 1 &&
    "epsilons" in value;
}

// Turns the parser's objects into plain JSON values.
function normalise(value, key, parentKey) {
  if (value instanceof Uint8Array) {
    return key === "actions" ? decodeActions(value) : Array.from(value);
  }
  if (typeof value === "bigint") return value.toString();
  if (isEpsilons(value)) return value.epsilons;
  if (Array.isArray(value)) return value.map((v) => normalise(v, "", key));
  if (value !== null && typeof value === "object") {
    const out = {};
    const context = key === "" ? parentKey : key;
    for (const [k, v] of Object.entries(value)) {
      if (v === undefined) continue;
      if (k === "type" && typeof v === "number") {
        if (context === "tags") out.type = TagType[v];
        else if (context === "fill" || context === "fills") out.type = FillStyleType[v];
        else if (context === "records") out.type = ShapeRecordType[v];
        else out.type = v;
        if (out.type === "Raw" || out.type === "RawBody") problems.push(`unparsed tag in ${context}`);
      } else {
        out[k] = normalise(v, k, context);
      }
    }
    return out;
  }
  return value;
}

// The raw codes of the main timeline's tags, from their headers alone.
function tagCodes(file) {
  let body = file.subarray(8);
  if (file[0] === 0x43) body = inflateSync(body);
  const bits = body[0] >> 3;
  let pos = Math.ceil((5 + 4 * bits) / 8) + 4;
  const codes = [];
  while (pos + 2 <= body.length) {
    const head = body[pos] | (body[pos + 1] << 8);
    pos += 2;
    let length = head & 0x3f;
    if (length === 0x3f) {
      length = body.readUInt32LE(pos);
      pos += 4;
    }
    codes.push(head >> 6);
    pos += length;
    if (head >> 6 === 0) break;
  }
  if (pos !== body.length) problems.push(`tag stream ends at ${pos} of ${body.length} bytes`);
  return codes;
}

function at(root, path) {
  let value = root;
  for (const part of path.split(".")) {
    if (value === null || typeof value !== "object" || !(part in value)) return undefined;
    value = value[part];
  }
  return value;
}

function equal(a, b) {
  if (typeof a === "number" && typeof b === "number") return a === b || (isNaN(a) && isNaN(b));
  if (Array.isArray(a) || Array.isArray(b)) {
    return Array.isArray(a) && Array.isArray(b) && a.length === b.length &&
      a.every((v, i) => equal(v, b[i]));
  }
  if (a !== null && b !== null && typeof a === "object" && typeof b === "object") {
    const keys = Object.keys(b);
    return keys.length === Object.keys(a).length && keys.every((k) => equal(a[k], b[k]));
  }
  return a === b;
}

const [moviePath, expectationsPath] = process.argv.slice(2);
if (moviePath === undefined) {
  console.error("usage: node swfcheck.mjs <movie.swf> [<expectations.json>]");
  process.exit(2);
}
let movie;
try {
  const file = readFileSync(moviePath);
  const parsed = parseSwf(new Uint8Array(file));
  movie = normalise(parsed, "", "");
  movie.tagCodes = tagCodes(file);
  movie.fileLength = file.length;
  movie.signature = file.subarray(0, 3).toString("latin1");
} catch (error) {
  console.error(`${moviePath}: cannot be read: ${error.stack ?? error}`);
  process.exit(2);
}
if (problems.length !== 0) {
  for (const p of problems) console.error(`${moviePath}: ${p}`);
  process.exit(2);
}
if (expectationsPath === undefined) {
  // The process ends by itself once stdout has taken everything: exiting at
  // once would cut a long movie's reading short when stdout is a pipe.
  console.log(JSON.stringify(movie, null, 1));
} else {
  checkExpectations();
}

function checkExpectations() {
  const expectations = JSON.parse(readFileSync(expectationsPath, "utf8"));
  let failed = 0;
  for (const [path, expected] of Object.entries(expectations)) {
    const actual = at(movie, path) ?? null;
    if (!equal(actual, expected)) {
      console.error(`${moviePath}: ${path}: expected ${JSON.stringify(expected)}, read ${JSON.stringify(actual)}`);
      ++failed;
    }
  }
  if (failed !== 0) {
    console.error(`${moviePath}: ${failed} of ${Object.keys(expectations).length} values differ; the movie reads as:`);
    console.error(JSON.stringify(movie));
    process.exit(1);
  }
  console.log(`${moviePath}: ${Object.keys(expectations).length} values as written`);
}
