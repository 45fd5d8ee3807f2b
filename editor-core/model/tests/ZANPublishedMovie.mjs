// Reads a published movie with the project's independent movie checker
// (tools/swfcheck/swfcheck.mjs) and prints what the publishing tests look at,
// one line each:
//
//   movie <signature> version <n> frames <n> size <w>x<h> rate <n>
//   define <kind> <id>                      a character, before its first use
//   button <id> <states>:<char>@<depth> ... the characters a button shows
//   button <id> on <conditions>: <actions>  the actions of its state changes
//   frame <n>: <item> | <item> ...          the main timeline, frames from 1
//
// Frame items, in the file's order: "new <depth> char <id>", "replace <depth>
// char <id>", "move <depth>", each followed by " at <tx>,<ty>" (a matrix that
// only moves) or " matrix <a>,<b>,<c>,<d>,<tx>,<ty>" (scales as 16.16 raw
// integers), " colour <r>,<g>,<b>,<a>+<r>,<g>,<b>,<a>" (8.8 multipliers and
// offsets), " clip <depth>", " name <name>"; "remove <depth>"; "label <name>";
// "export <id> <name>"; "actions <action>; <action> ...".
//
//   node ZANPublishedMovie.mjs <swfcheck.mjs> <movie.swf>
//
// Exit 0 with the lines, else what the checker said and its exit code.

import { execFileSync } from "node:child_process";

const [checker, movie] = process.argv.slice(2);
let parsed;
try {
  parsed = JSON.parse(execFileSync(process.execPath, [checker, movie], {
    encoding: "utf8", maxBuffer: 1 << 30, stdio: ["ignore", "pipe", "inherit"] }));
} catch (error) {
  process.exit(typeof error.status === "number" && error.status !== 0 ? error.status : 2);
}

function actions(list) {
  return list.map((a) => {
    if (a.action === "Push")
      return "Push " + a.values.map((v) => v.type === "String" ? `'${v.value}'` :
        v.value === undefined ? v.type : String(v.value)).join(",");
    if (a.offset !== undefined) return `${a.action} ${a.offset}`;
    return a.action;
  }).join("; ");
}

function matrix(m) {
  if (m.scaleX === 65536 && m.scaleY === 65536 && m.rotateSkew0 === 0 && m.rotateSkew1 === 0)
    return ` at ${m.translateX},${m.translateY}`;
  return ` matrix ${m.scaleX},${m.rotateSkew1},${m.rotateSkew0},${m.scaleY},` +
    `${m.translateX},${m.translateY}`;
}

function colour(c) {
  return ` colour ${c.redMult},${c.greenMult},${c.blueMult},${c.alphaMult}+` +
    `${c.redAdd},${c.greenAdd},${c.blueAdd},${c.alphaAdd}`;
}

const conditionBits = ["idleToOverUp", "overUpToIdle", "overUpToOverDown", "overDownToOverUp",
  "overDownToOutDown", "outDownToOverDown", "outDownToIdle", "idleToOverDown", "overDownToIdle"];

const lines = [];
const h = parsed.header;
lines.push(`movie ${parsed.signature} version ${h.swfVersion} frames ${h.frameCount} ` +
  `size ${(h.frameSize.xMax - h.frameSize.xMin) / 20}x${(h.frameSize.yMax - h.frameSize.yMin) / 20} ` +
  `rate ${h.frameRate / 256}`);
let frame = 1;
let items = [];
for (const tag of parsed.tags) {
  switch (tag.type) {
    case "DefineShape": case "DefineMorphShape": case "DefineSprite": case "DefineBitmap":
    case "DefineDynamicText": case "DefineText": case "DefineFont": case "DefineSound":
      lines.push(`define ${tag.type.replace("Define", "").toLowerCase()} ${tag.id}`);
      break;
    case "DefineButton": {
      lines.push(`define button ${tag.id}`);
      lines.push(`button ${tag.id} ` + tag.records.map((r) =>
        `${(r.stateUp ? 1 : 0) + (r.stateOver ? 2 : 0) + (r.stateDown ? 4 : 0) +
          (r.stateHitTest ? 8 : 0)}:${r.characterId}@${r.depth}`).join(" "));
      for (const a of tag.actions) {
        let bits = 0;
        conditionBits.forEach((name, i) => { if (a.conditions?.[name]) bits |= 1 << i; });
        lines.push(`button ${tag.id} on ${bits}: ${actions(a.actions)}`);
      }
      break;
    }
    case "PlaceObject": {
      let text = tag.characterId === undefined ? `move ${tag.depth}` :
        `${tag.isUpdate ? "replace" : "new"} ${tag.depth} char ${tag.characterId}`;
      if (tag.matrix) text += matrix(tag.matrix);
      if (tag.colorTransform) text += colour(tag.colorTransform);
      if (tag.clipDepth !== undefined) text += ` clip ${tag.clipDepth}`;
      if (tag.name !== undefined) text += ` name ${tag.name}`;
      items.push(text);
      break;
    }
    case "RemoveObject": items.push(`remove ${tag.depth}`); break;
    case "FrameLabel": items.push(`label ${tag.name}`); break;
    case "ExportAssets":
      for (const a of tag.assets) items.push(`export ${a.id} ${a.name}`);
      break;
    case "DoAction": items.push(`actions ${actions(tag.actions)}`); break;
    case "ShowFrame":
      lines.push(`frame ${frame}: ${items.join(" | ")}`.trimEnd());
      items = [];
      ++frame;
      break;
    case "SetBackgroundColor": case "FileAttributes": break;
    default: items.push(tag.type);
  }
}
console.log(lines.join("\n"));
