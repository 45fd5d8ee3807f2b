// Reads compiled action records with the independent avm1-parser and prints
// each list on one line in the compact form of MJSWFScriptTest: records joined
// by "; ", nested blocks in braces, branches as the number of records they skip.
//
//   node MJSWFScriptDecode.mjs <node_modules folder> <input file>
//
// The input holds lists one after another, each as a 32-bit little-endian
// length and its bytes (without the end flag). Exit 0 when every list decoded,
// 1 when a record or a branch could not be read.

import { readFileSync } from "node:fs";
import { join } from "node:path";
import { pathToFileURL } from "node:url";

const [modules, input] = process.argv.slice(2);
const load = (path) => import(pathToFileURL(join(modules, path)).href);
const { Avm1Parser } = await load("avm1-parser/lib/index.mjs");
const { ActionType } = await load("avm1-types/lib/action-type.mjs");
const { PushValueType } = await load("avm1-types/lib/push-value-type.mjs");

let failed = false;
const problem = (text) => {
  failed = true;
  process.stderr.write(text + "\n");
};

const names = { GetUrl: "GetURL", GetUrl2: "GetURL2" };

function number(value) {
  return Object.is(value, -0) ? "-0" : String(value);
}

function pushValue(v) {
  switch (PushValueType[v.type]) {
    case "String": return `'${v.value}'`;
    case "Sint32": return String(v.value);
    case "Float64": return number(v.value);
    case "Float32": return "f:" + number(v.value);
    case "Null": return "null";
    case "Undefined": return "undefined";
    case "Boolean": return v.value ? "true" : "false";
    case "Register": return "r:" + v.value;
    default:
      problem(`push value ${PushValueType[v.type]}`);
      return "?";
  }
}

function decode(bytes) {
  const records = [];
  let pos = 0;
  while (pos < bytes.length) {
    const parser = new Avm1Parser(bytes.subarray(pos));
    const action = parser.readNext();
    const name = ActionType[action.action];
    let end = pos + parser.getBytePos();
    const record = { start: pos, text: names[name] ?? name };
    switch (name) {
      case "Push":
        record.text = "Push " + action.values.map(pushValue).join(" ");
        break;
      case "If":
      case "Jump":
        record.offset = action.offset;
        break;
      case "StoreRegister":
        record.text += " " + action.register;
        break;
      case "GetUrl":
        record.text += ` '${action.url}' '${action.target}'`;
        break;
      case "GetUrl2":
        if (action.method !== 0) record.text += " " + action.method;
        break;
      case "GotoFrame2":
        if (action.play) record.text += " play";
        break;
      case "With":
        record.text = `With { ${decode(bytes.subarray(end, end + action.size))} }`;
        end += action.size;
        break;
      case "DefineFunction":
        record.text = `DefineFunction ${action.name}(${action.parameters.join(",")}) { ` +
          `${decode(bytes.subarray(end, end + action.bodySize))} }`;
        end += action.bodySize;
        break;
      case "End":
      case "Raw":
      case "Error":
      case undefined:
        problem(`unreadable record at ${pos}`);
        return records.map((r) => r.text).join("; ");
    }
    if (end > bytes.length) problem(`record at ${pos} runs past its block`);
    record.end = end;
    records.push(record);
    pos = end;
  }
  return records
    .map((record, i) => {
      if (record.offset === undefined) return record.text;
      const target = record.end + record.offset;
      let index = records.findIndex((r) => r.start === target);
      if (target === bytes.length) index = records.length;
      if (index < 0) problem(`${record.text} at ${record.start} lands between records`);
      const skip = index - (i + 1);
      return `${record.text} ${skip >= 0 ? "+" : ""}${skip}`;
    })
    .join("; ");
}

const file = readFileSync(input);
const lines = [];
for (let pos = 0; pos + 4 <= file.length;) {
  const length = file.readUInt32LE(pos);
  pos += 4;
  lines.push(decode(file.subarray(pos, pos + length)));
  pos += length;
}
process.stdout.write(lines.map((line) => line + "\n").join(""));
process.exit(failed ? 1 : 0);
