// Writes a set of movies that together use what the library writes, and has
// an independent parser (tools/swfcheck, swf-parser and avm1-parser under
// node) read each one back and compare the values that matter.
//
//   MJSWFParserCheck <node> <swfcheck.mjs>
//
// Exit 0 when every movie reads back as written, 77 when the parser's npm
// packages are not installed (tools/install-deps.sh installs them), 1 else.

#include "flash/MJFAction.h"
#include "flash/MJSWFButton.h"
#include "flash/MJSWFCompressor.h"
#include "flash/MJSWFFont.h"
#include "flash/MJSWFImage.h"
#include "flash/MJSWFMorphShape.h"
#include "flash/MJSWFMovie.h"
#include "flash/MJSWFResourceManager.h"
#include "flash/MJSWFShape.h"
#include "flash/MJSWFSound.h"
#include "flash/MJSWFSprite.h"
#include "flash/MJSWFText.h"
#include "flash/MJSWFTextInput.h"
#include "flash/check/MJSWFCheckGlyphs.h"
#include "flash/check/MJSWFCheckRun.h"
#include "platform/os/MJOSError.h"
#include "tools/testing/OndrelTestFolder.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <jpeglib.h>
#include <png.h>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

using namespace MJFlash;

namespace
{
// Paths into the parser's reading and the JSON value expected there.
using Expectations = std::vector<std::pair<std::string, std::string>>;

// A build function that returns false makes main count the case as failed without starting the
// parser. A new case needs a function of this form and an entry in main's table.
struct Case
{
    // Appears in the result line and names the case's two files in the run's folder, the .swf and
    // the .json, so two cases must not share a name.
    const char* name;
    // Builds the movie's bytes and says what must read back.
    std::function<bool(std::vector<uint8_t>&, Expectations&)> build;
};

// Holds the new object in a smart pointer from the start. The cases hand Get() to the library and
// keep the pointer in a local variable, so the object is still there when Finish writes the movie.
template <typename T> MJAutoInterface2<T> Make()
{
    return MJAutoInterface2<T>(new T());
}

// Ends each case that builds a movie of its own. The movie's error text is printed here because
// main's FAIL line gives no reason. The expectations are set before this call, but main uses them
// only when it returns true.
bool Finish(MJSWFMovie& movie, std::vector<uint8_t>& bytes)
{
    if (movie.WriteMovie(bytes))
        return true;
    std::fprintf(stderr, "writing failed: %s\n", static_cast<const char*>(movie.GetErrorText()));
    return false;
}

// An opaque square of 100 by 100 pixels, as 20 twips make a pixel. The low byte of a colour number
// is red, so 0x0000FF reads back as r 255, g 0, b 0. Each call makes a new object, which a case
// relies on when it needs two characters with ids of their own.
MJAutoInterface2<MJSWFShape> RedSquare()
{
    auto shape = Make<MJSWFShape>();
    shape->SetSolidFill(0x0000FF, 255);
    shape->Rectangle(MJRect(0, 0, 2000, 2000));
    return shape;
}

// Checks that the frames of two scenes run on as one timeline and that each label lands at its own
// scene's first frame. GetFrame(0) on the second scene is that scene's first frame, the third of
// the movie.
bool Scenes(std::vector<uint8_t>& bytes, Expectations& e)
{
    MJSWFMovie movie("", 550, 400, 12, MJSWFColour(0x0000FF, 255));
    movie.SetVersion(6);
    MJSWFSequence* first = movie.AddScene();
    first->AddFrame()->SetLabel("one");
    first->AddFrame();
    MJSWFSequence* second = movie.AddScene();
    for (int i = 0; i < 3; ++i)
        second->AddFrame();
    second->GetFrame(0)->SetLabel("two");
    // The list of tag codes pins the order of the top-level tags, and the other paths use
    // positions in it. Here 9 is the background colour, 43 a frame label, 1 the end of a frame and
    // 0 the end of the movie. The frame count is 2 + 3 = 5, the rate an 8.8 fixed-point number (12
    // * 256 = 3072), and the size is in twips (550 * 20 = 11000 by 400 * 20 = 8000).
    e = {{"signature", R"("FWS")"},
         {"header.swfVersion", "6"},
         {"header.frameCount", "5"},
         {"header.frameRate", "3072"},
         {"header.frameSize", R"({"xMin":0,"xMax":11000,"yMin":0,"yMax":8000})"},
         {"tagCodes", "[9,43,1,1,43,1,1,1,0]"},
         {"tags.0.color", R"({"r":255,"g":0,"b":0})"},
         {"tags.1.name", R"("one")"},
         {"tags.4.name", R"("two")"}};
    return Finish(movie, bytes);
}

// At version 8 a FileAttributes tag (69) comes first, which moves the background colour from
// position 0 to 1. The colour has three different bytes, so a swapped order would show: 0x99 is
// red 153, 0x66 green 102 and 0x33 blue 51.
bool Version8(std::vector<uint8_t>& bytes, Expectations& e)
{
    MJSWFMovie movie("", 100, 100, 30, MJSWFColour(0x336699, 255));
    movie.SetVersion(8);
    movie.AddScene()->AddFrame();
    e = {{"header.swfVersion", "8"},
         {"tagCodes", "[69,9,1,0]"},
         {"tags.1.color", R"({"r":153,"g":102,"b":51})"}};
    return Finish(movie, bytes);
}

// Takes one depth through its whole life: a placement with each optional part set, an update of
// the matrix alone, an update of the colours alone, a removal, a new character and the replacement
// of that character.
bool Placements(std::vector<uint8_t>& bytes, Expectations& e)
{
    MJSWFMovie movie("", 200, 200, 12, MJSWFColour(0xFFFFFF, 255));
    movie.SetVersion(6);
    MJSWFSequence* scene = movie.AddScene();
    MJSWFFrame* f0 = scene->AddFrame();
    MJSWFFrame* f1 = scene->AddFrame();
    MJSWFFrame* f2 = scene->AddFrame();
    auto square = RedSquare();
    auto other = RedSquare();
    MJSWFTransformation m;
    // Every entry differs, so a swap of scales or skews would be seen. In 16.16 fixed point 1.5
    // becomes 98304 and 2.0 becomes 131072; the third entry, -0.5, comes back as rotateSkew0
    // (-32768) and the second, 0.25, as rotateSkew1 (16384).
    m.SetMatrix(1.5, 0.25, -0.5, 2.0, 100, -200); // rows: m00, m01, m10, m11, m02, m12
    MJSWFColourTransformation c;
    // Scales are stored in 256ths, so 0.5 reads back as 128 and 0.25 as 64; the offsets come back
    // as the whole numbers given.
    c.SetScale(0.5, 1.0, 1.0, 0.25);
    c.SetOffset(-10, 20, 0, 0);
    f0->PlaceObject(square.Get(), 3, m, 9, 1000, "inst", c);
    MJSWFTransformation moved;
    // Translations are rounded to the nearest twip, not cut off: 40.4 reads back as 40 and 60.6 as
    // 61.
    moved.SetTranslate(40.4, 60.6);
    // With 4 the tag is an update of what stands at the depth. The character read back is null
    // although a shape is passed, and 8 lets the matrix through. The next call has 16 in place of
    // 8, so its colours are written and its matrix reads as null.
    f1->AddPlacement(4 | 8, square.Get(), 3, moved, -1, -1, nullptr, {});
    f1->AddPlacement(4 | 16, nullptr, 3, {}, 0, -1, "", c);
    // The removal must come before the next placement, because that one has 1 without 4 and so
    // puts a new character at depth 3, which has to be empty by then. The call after it has both
    // bits, 5, and swaps the character in place.
    f2->RemoveObject(3);
    f2->AddPlacement(1 | 8, other.Get(), 3, {}, -1, -1, nullptr, {});
    f2->AddPlacement(5 | 8, square.Get(), 3, moved, -1, 65535, nullptr, {});
    f2->AddExportAsset(other.Get(), "Other");
    // Characters are numbered as they are written, and a definition stands in front of the first
    // frame that needs it: the first square is tag 1 with id 1, while the other one follows the
    // second frame as tag 7 with id 2. Tag 8 is the removal and tag 11 the export, which comes
    // after the placements of its frame.
    e = {{"tagCodes", "[9,2,26,1,26,26,1,2,28,26,26,56,1,0]"},
         {"tags.1.id", "1"},
         {"tags.2.depth", "3"},
         {"tags.2.isUpdate", "false"},
         {"tags.2.characterId", "1"},
         {"tags.2.matrix",
          R"({"scaleX":98304,"scaleY":131072,"rotateSkew0":-32768,"rotateSkew1":16384,)"
          R"("translateX":100,"translateY":-200})"},
         {"tags.2.colorTransform",
          R"({"redMult":128,"greenMult":256,"blueMult":256,"alphaMult":64,)"
          R"("redAdd":-10,"greenAdd":20,"blueAdd":0,"alphaAdd":0})"},
         {"tags.2.clipDepth", "9"},
         {"tags.2.ratio", "1000"},
         {"tags.2.name", R"("inst")"},
         {"tags.4.isUpdate", "true"},
         {"tags.4.characterId", "null"},
         {"tags.4.matrix.translateX", "40"},
         {"tags.4.matrix.translateY", "61"},
         {"tags.5.colorTransform.alphaMult", "64"},
         {"tags.5.matrix", "null"},
         {"tags.7.id", "2"},
         {"tags.8.depth", "3"},
         {"tags.9.characterId", "2"},
         {"tags.10.isUpdate", "true"},
         {"tags.10.characterId", "1"},
         {"tags.10.ratio", "65535"},
         {"tags.11.assets", R"([{"id":2,"name":"Other"}])"}};
    return Finish(movie, bytes);
}

// Makes three shapes, each of which needs a later kind of shape tag than the one before. The codes
// 2, 22 and 32 in the expected list show that the library picks the tag from what the shape
// contains.
bool Shapes(std::vector<uint8_t>& bytes, Expectations& e)
{
    MJSWFMovie movie("", 400, 300, 12, MJSWFColour(0xFFFFFF, 255));
    movie.SetVersion(6);
    MJSWFFrame* frame = movie.AddScene()->AddFrame();
    // Opaque, one style list: DefineShape.
    auto plain = Make<MJSWFShape>();
    plain->SetSolidFill(0x00FF00, 255);
    plain->SetSolidLine(40, 0x000000, 255);
    // Eight curves make the ellipse, so with the leading style record there are nine records. The
    // bounds reach 1020 and not 1000 because half of the line's 40 twips lies outside the path.
    plain->Ellipse(MJRect(-1000, -1000, 1000, 1000));
    // Style lists started again: DefineShape2.
    auto lists = Make<MJSWFShape>();
    lists->SetSolidFill(0x0000FF, 255);
    lists->Rectangle(MJRect(0, 0, 100, 100));
    // The second fill becomes number 1 of a new list instead of number 2 of the old one. In the
    // records read back, 0 to 4 are the first rectangle, 5 carries the new styles and 6 the move
    // to (200, 0).
    lists->ResetStyles();
    lists->SetSolidFill(0xFF0000, 255);
    lists->MoveTo(200, 0);
    lists->CurveTo(300, 0, 300, 100);
    lists->LineTo(200, 0);
    // Alpha and gradients: DefineShape3.
    auto alpha = Make<MJSWFShape>();
    std::vector<MJSWFColour> colours;
    std::vector<int> ratios;
    // Ten colours are given on purpose, more than the eight that are read back. The last one kept
    // is the last one given: red 25 * 9 = 225 at ratio 28 * 9 = 252.
    for (int i = 0; i < 10; ++i)
    {
        colours.emplace_back(static_cast<uint8_t>(25 * i), 0, 0, 255);
        ratios.push_back(28 * i);
    }
    // A gradient is defined on a square 32768 units wide around its centre. A run of 32768 twips
    // therefore has scale 1 (65536) and is moved to its middle, 16384. The width of 16384 across
    // it gives the scale 0.5 (32768).
    alpha->SetLinearGradientFill(colours, MJPoint(0, 0), MJPoint(32768, 0), 16384.0, &ratios);
    alpha->Rectangle(MJRect(0, 0, 32768, 1000));
    // The centre is the middle of the two corner points, (2000, 4000). With no ratios passed, the
    // second of the two colours reads back at 255, the far end. Its alpha of 0 is kept, which
    // needs a shape tag with RGBA colours.
    alpha->SetRadialGradientFill({MJSWFColour(0xFFFFFF, 255), MJSWFColour(0x000000, 0)},
                                 MJPoint(0, 2000), MJPoint(4000, 6000), 16384.0, nullptr);
    alpha->Rectangle(MJRect(0, 2000, 4000, 6000));
    frame->PlaceObject(plain.Get(), 1, {}, -1, -1, nullptr, {});
    frame->PlaceObject(lists.Get(), 2, {}, -1, -1, nullptr, {});
    frame->PlaceObject(alpha.Get(), 3, {}, -1, -1, nullptr, {});
    // Curves read as the control's offset and the anchor's offset from the
    // start, both relative.
    e = {{"tagCodes", "[9,2,22,32,26,26,26,1,0]"},
         {"tags.1.bounds", R"({"xMin":-1020,"xMax":1020,"yMin":-1020,"yMax":1020})"},
         {"tags.1.shape.initialStyles.fill",
          R"([{"type":"Solid","color":{"r":0,"g":255,"b":0,"a":255}}])"},
         {"tags.1.shape.initialStyles.line.0.width", "40"},
         {"tags.1.shape.records.0.moveTo", R"({"x":1000,"y":0})"},
         {"tags.1.shape.records.0.rightFill", "1"},
         {"tags.1.shape.records.0.leftFill", "null"},
         {"tags.1.shape.records.0.lineStyle", "1"},
         {"tags.1.shape.records.length", "9"},
         {"tags.1.shape.records.8.controlDelta", R"({"x":293,"y":293})"},
         {"tags.1.shape.records.8.delta", R"({"x":293,"y":707})"},
         {"tags.2.shape.records.5.newStyles.fill.0.color", R"({"r":0,"g":0,"b":255,"a":255})"},
         {"tags.2.shape.records.6.moveTo", R"({"x":200,"y":0})"},
         {"tags.2.shape.records.6.rightFill", "1"},
         {"tags.2.shape.records.7.controlDelta", R"({"x":100,"y":0})"},
         {"tags.2.shape.records.7.delta", R"({"x":100,"y":100})"},
         {"tags.3.shape.initialStyles.fill.0.type", R"("LinearGradient")"},
         {"tags.3.shape.initialStyles.fill.0.matrix",
          R"({"scaleX":65536,"scaleY":32768,"rotateSkew0":0,"rotateSkew1":0,)"
          R"("translateX":16384,"translateY":0})"},
         {"tags.3.shape.initialStyles.fill.0.gradient.colors.length", "8"},
         {"tags.3.shape.initialStyles.fill.0.gradient.colors.7",
          R"({"ratio":252,"color":{"r":225,"g":0,"b":0,"a":255}})"},
         {"tags.3.shape.initialStyles.fill.1.type", R"("RadialGradient")"},
         {"tags.3.shape.initialStyles.fill.1.matrix",
          R"({"scaleX":65536,"scaleY":65536,"rotateSkew0":0,"rotateSkew1":0,)"
          R"("translateX":2000,"translateY":4000})"},
         {"tags.3.shape.initialStyles.fill.1.gradient.colors.1",
          R"({"ratio":255,"color":{"r":0,"g":0,"b":0,"a":0}})"},
         {"tags.6.characterId", "3"}};
    return Finish(movie, bytes);
}

// Nests a shape in a sprite in a sprite and places the outer one in the second frame only. The
// definitions have to come out from the inside to the outside, since a character must be defined
// before a tag refers to it.
bool Sprites(std::vector<uint8_t>& bytes, Expectations& e)
{
    MJSWFMovie movie("", 100, 100, 12, MJSWFColour(0xFFFFFF, 255));
    movie.SetVersion(6);
    MJSWFSequence* scene = movie.AddScene();
    scene->AddFrame();
    MJSWFFrame* second = scene->AddFrame();
    auto square = RedSquare();
    auto inner = Make<MJSWFSprite>();
    auto outer = Make<MJSWFSprite>();
    inner->AddFrame()->PlaceObject(square.Get(), 1, {}, -1, -1, nullptr, {});
    // The action sits in the inner sprite's second frame. Its tags are then a placement, the end
    // of the frame, the actions and the end of the frame, which is why the actions are looked for
    // at position 2.
    inner->AddFrame()->GetFrameActionList()->Append(new MJFSimpleAction(MJFSimpleAction::kStop));
    MJSWFTransformation half;
    half.SetScale(0.5, 0.5);
    outer->AddFrame()->PlaceObject(inner.Get(), 2, half, -1, -1, "inner", {});
    outer->GetFrame(0)->SetLabel("in");
    second->PlaceObject(outer.Get(), 1, {}, -1, -1, "outer", {});
    // The frame count is that of the main timeline; the sprites count their own. The end of the
    // empty first frame comes before the three definitions, whose ids 1, 2 and 3 are shape, inner
    // and outer. Tags within a sprite do not show in the top-level codes and are reached through
    // the sprite's own list.
    e = {{"header.frameCount", "2"},
         {"tagCodes", "[9,1,2,39,39,26,1,0]"},
         {"tags.2.id", "1"},
         {"tags.3.id", "2"},
         {"tags.3.frameCount", "2"},
         {"tags.3.tags.0.characterId", "1"},
         {"tags.3.tags.2.actions", R"([{"action":"Stop"}])"},
         {"tags.4.id", "3"},
         {"tags.4.tags.0.characterId", "2"},
         {"tags.4.tags.0.name", R"("inner")"},
         {"tags.4.tags.0.matrix.scaleX", "32768"},
         {"tags.4.tags.1.name", R"("in")"},
         {"tags.5.characterId", "3"}};
    return Finish(movie, bytes);
}

// Puts one of each kind of action into a single list and compares them by position. An action
// added in the middle moves the expected number of those after it. Version 7 is needed for
// DefineFunction2 and Try. The actions are only parsed, not run, so it does not matter that they
// make no sensible program.
bool Actions(std::vector<uint8_t>& bytes, Expectations& e)
{
    MJSWFMovie movie("", 100, 100, 12, MJSWFColour(0xFFFFFF, 255));
    movie.SetVersion(7);
    MJFActionList* list = movie.AddScene()->AddFrame()->GetFrameActionList();
    // These 27 actions consist of their code alone and take positions 0 to 26. The first two and
    // the last are compared by name; the rest are held in place by the total length and by the
    // positions of the actions that follow.
    for (uint8_t code :
         {0x04, 0x05, 0x06, 0x07, 0x47, 0x1C, 0x1D, 0x4E, 0x4F, 0x52, 0x3D, 0x40, 0x3C, 0x12,
          0x49, 0x48, 0x67, 0x50, 0x51, 0x44, 0x3B, 0x55, 0x4C, 0x17, 0x26, 0x3E, 0x2A})
        list->Append(new MJFSimpleAction(code));
    // One push with every type of value the class is asked for here. An automatic number becomes a
    // 32-bit integer when it is whole (42) and a double otherwise (2.5). The constant is just an
    // index, so it can be written although the pool comes after it.
    auto* push = new MJFPushAction("text");
    push->AddNumber(42, MJFPushAction::kAutomaticNumber);
    push->AddNumber(2.5, MJFPushAction::kAutomaticNumber);
    push->AddNull();
    push->AddUndefined();
    push->AddBoolean(true);
    push->AddRegister(1);
    push->AddConstant(0);
    list->Append(push);
    auto* pool = new MJFConstantPoolAction();
    pool->AddConstant("a");
    pool->AddConstant("b");
    list->Append(pool);
    list->Append(new MJFGotoFrameAction(4));
    list->Append(new MJFGoToLabelAction("label"));
    list->Append(new MJFGetURLAction("http://example.org/", "_blank"));
    list->Append(new MJFGetURL2Action(1, true, false));
    list->Append(new MJFStoreRegisterAction(2));
    list->Append(new MJFWaitForFrameAction(3, 1));
    list->Append(new MJFWaitForFrame2Action(2));
    list->Append(new MJFSetTargetAction("/clip"));
    list->Append(new MJFJumpAction(0));
    list->Append(new MJFIfAction(0));
    list->Append(new MJFGotoFrame2Action(true));
    // The parser lists actions flat: a body follows its header as ordinary entries, and the header
    // gives its size in bytes. The function is entry 40 with a size of 1, and its one-byte Return
    // is entry 41. The With block below works the same way.
    auto* function = new MJFDefineFunctionAction("f");
    function->AddParameter("x");
    function->AddParameter("y");
    function->GetBody().Append(new MJFSimpleAction(MJFSimpleAction::kReturn));
    list->Append(function);
    auto* with = new MJFWithAction();
    with->GetBlock().Append(new MJFSimpleAction(MJFSimpleAction::kPlay));
    list->Append(with);
    // The second parameter names no register and reads back as register 0, which means that it is
    // passed by name. Two preload flags are set, so that the other flags can be seen to stay
    // false.
    auto* function2 = new MJFDefineFunction2Action(
        "g", 3, MJFDefineFunction2Action::kPreloadThis | MJFDefineFunction2Action::kPreloadGlobal);
    function2->AddParameter("a", 2);
    function2->AddParameter("b");
    function2->GetBody().Append(new MJFSimpleAction(MJFSimpleAction::kReturn));
    list->Append(function2);
    // Two forms of Try are needed because the catch target is stored either as a name or as a
    // register number. The finally block holds two actions while the others hold one, so a mix-up
    // of the three sizes would show.
    auto* try_variable = new MJFTryAction();
    try_variable->SetCatchVariable("e");
    try_variable->SetFinally();
    try_variable->GetTryBlock().Append(new MJFSimpleAction(MJFSimpleAction::kPlay));
    try_variable->GetCatchBlock().Append(new MJFSimpleAction(MJFSimpleAction::kStop));
    try_variable->GetFinallyBlock().Append(new MJFSimpleAction(MJFSimpleAction::kNextFrame));
    try_variable->GetFinallyBlock().Append(new MJFSimpleAction(MJFSimpleAction::kPreviousFrame));
    list->Append(try_variable);
    // Without SetFinally the parser gives no finally entry at all, not one of size 0.
    auto* try_register = new MJFTryAction();
    try_register->SetCatchRegister(1);
    try_register->GetTryBlock().Append(new MJFSimpleAction(MJFSimpleAction::kPlay));
    try_register->GetCatchBlock().Append(new MJFSimpleAction(MJFSimpleAction::kStop));
    list->Append(try_register);
    e = {{"tagCodes", "[9,12,1,0]"},
         {"tags.1.actions.0", R"({"action":"NextFrame"})"},
         {"tags.1.actions.1", R"({"action":"PreviousFrame"})"},
         {"tags.1.actions.26", R"({"action":"Throw"})"},
         {"tags.1.actions.27.values",
          R"([{"type":"String","value":"text"},{"type":"Sint32","value":42},)"
          R"({"type":"Float64","value":2.5},{"type":"Null"},{"type":"Undefined"},)"
          R"({"type":"Boolean","value":true},{"type":"Register","value":1},)"
          R"({"type":"Constant","value":0}])"},
         {"tags.1.actions.28", R"({"action":"ConstantPool","pool":["a","b"]})"},
         {"tags.1.actions.29", R"({"action":"GotoFrame","frame":4})"},
         {"tags.1.actions.30", R"({"action":"GotoLabel","label":"label"})"},
         {"tags.1.actions.31",
          R"({"action":"GetUrl","url":"http://example.org/","target":"_blank"})"},
         {"tags.1.actions.32",
          R"({"action":"GetUrl2","method":1,"loadTarget":true,"loadVariables":false})"},
         {"tags.1.actions.33", R"({"action":"StoreRegister","register":2})"},
         {"tags.1.actions.34", R"({"action":"WaitForFrame","frame":3,"skip":1})"},
         {"tags.1.actions.35", R"({"action":"WaitForFrame2","skip":2})"},
         {"tags.1.actions.36", R"({"action":"SetTarget","targetName":"/clip"})"},
         {"tags.1.actions.37", R"({"action":"Jump","offset":0})"},
         {"tags.1.actions.38", R"({"action":"If","offset":0})"},
         {"tags.1.actions.39", R"({"action":"GotoFrame2","play":true,"sceneBias":0})"},
         {"tags.1.actions.40",
          R"({"action":"DefineFunction","name":"f","parameters":["x","y"],"bodySize":1})"},
         {"tags.1.actions.41", R"({"action":"Return"})"},
         {"tags.1.actions.42", R"({"action":"With","size":1})"},
         {"tags.1.actions.43", R"({"action":"Play"})"},
         {"tags.1.actions.44",
          R"({"action":"DefineFunction2","name":"g","registerCount":3,"preloadThis":true,)"
          R"("suppressThis":false,"preloadArguments":false,"suppressArguments":false,)"
          R"("preloadSuper":false,"suppressSuper":false,"preloadRoot":false,)"
          R"("preloadParent":false,"preloadGlobal":true,"parameters":[{"register":2,"name":"a"},)"
          R"({"register":0,"name":"b"}],"bodySize":1})"},
         {"tags.1.actions.45", R"({"action":"Return"})"},
         {"tags.1.actions.46",
          // Catch target types as the parser numbers them: 1 variable, 0 register.
          R"({"action":"Try","try":1,"catch":{"target":{"type":1,"target":"e"},"size":1},)"
          R"("finally":2})"},
         {"tags.1.actions.47", R"({"action":"Play"})"},
         {"tags.1.actions.48", R"({"action":"Stop"})"},
         {"tags.1.actions.49", R"({"action":"NextFrame"})"},
         {"tags.1.actions.50", R"({"action":"PreviousFrame"})"},
         {"tags.1.actions.51",
          R"({"action":"Try","try":1,"catch":{"target":{"type":0,"target":1},"size":1}})"},
         {"tags.1.actions.52", R"({"action":"Play"})"},
         {"tags.1.actions.53", R"({"action":"Stop"})"},
         {"tags.1.actions.length", "54"}};
    return Finish(movie, bytes);
}

// Two handlers are added for the sprite at the same depth. They must become two records of its
// placement tag, in the order in which they were added, and not tags of their own.
bool ClipEvents(std::vector<uint8_t>& bytes, Expectations& e)
{
    // Version 5: 16-bit event flags.
    MJSWFMovie movie("", 100, 100, 12, MJSWFColour(0xFFFFFF, 255));
    movie.SetVersion(5);
    MJSWFFrame* frame = movie.AddScene()->AddFrame();
    auto sprite = Make<MJSWFSprite>();
    sprite->AddFrame();
    frame->PlaceObject(sprite.Get(), 12321, {}, -1, -1, "_MJ_sound_track_sprite", {});
    frame->AddEventHandler(sprite.Get(), 12321, 2, 0)
        ->Append(new MJFSimpleAction(MJFSimpleAction::kPlay));
    // One handler may serve several events: 1 is load and 0x100 is data, and both lead to the same
    // actions. The enter-frame event, 2, belongs to the first record and is checked to be absent
    // from this one.
    frame->AddEventHandler(sprite.Get(), 12321, 1 | 0x100, 0)
        ->Append(new MJFSimpleAction(MJFSimpleAction::kStop));
    e = {{"tagCodes", "[9,39,26,1,0]"},
         {"tags.2.depth", "12321"},
         {"tags.2.name", R"("_MJ_sound_track_sprite")"},
         {"tags.2.clipActions.length", "2"},
         {"tags.2.clipActions.0.events.enterFrame", "true"},
         {"tags.2.clipActions.0.events.load", "false"},
         {"tags.2.clipActions.0.actions", R"([{"action":"Play"}])"},
         {"tags.2.clipActions.1.events.load", "true"},
         {"tags.2.clipActions.1.events.data", "true"},
         {"tags.2.clipActions.1.events.enterFrame", "false"},
         {"tags.2.clipActions.1.actions", R"([{"action":"Stop"}])"}};
    return Finish(movie, bytes);
}

bool ClipEvents6(std::vector<uint8_t>& bytes, Expectations& e)
{
    // Version 6: 32-bit flags. swf-parser 0.14.1 reads these as a float, so
    // it sees no event set (and so misses a key-press event's key code): only
    // the records' layout and actions are checked through it; the flag values
    // and the key code are pinned by the unit tests.
    MJSWFMovie movie("", 100, 100, 12, MJSWFColour(0xFFFFFF, 255));
    movie.SetVersion(6);
    MJSWFFrame* frame = movie.AddScene()->AddFrame();
    auto sprite = Make<MJSWFSprite>();
    sprite->AddFrame();
    frame->PlaceObject(sprite.Get(), 7, {}, -1, -1, "s", {});
    // The number 1.0 is whole, so the automatic choice writes it as an integer, and it reads back
    // as Sint32. Unlike the simple actions, a push has a body, so the record's length has to cover
    // more than one byte.
    frame->AddEventHandler(sprite.Get(), 7, 2, 0)
        ->Append(new MJFPushAction(1.0, MJFPushAction::kAutomaticNumber));
    frame->AddEventHandler(sprite.Get(), 7, 0x10, 0)
        ->Append(new MJFSimpleAction(MJFSimpleAction::kStop));
    // Init actions do not become part of the placement. They get a tag of their own, 59, which
    // names the sprite by its id and here stands after the placement, before the end of the frame.
    MJFActionList* init = frame->AddInitActions(sprite.Get(), 0);
    init->Append(new MJFSimpleAction(MJFSimpleAction::kPlay));
    e = {{"tagCodes", "[9,39,26,59,1,0]"},
         {"tags.2.clipActions.length", "2"},
         {"tags.2.clipActions.0.actions",
          R"([{"action":"Push","values":[{"type":"Sint32","value":1}]}])"},
         {"tags.2.clipActions.1.actions", R"([{"action":"Stop"}])"},
         {"tags.3.spriteId", "1"},
         {"tags.3.actions", R"([{"action":"Play"}])"}};
    return Finish(movie, bytes);
}

// Builds a button with a separate hit area and two handlers. The hit shape is added first and so
// gets id 1, the face id 2 and the button id 3; button records keep the order of the AddObject
// calls.
bool Buttons(std::vector<uint8_t>& bytes, Expectations& e)
{
    MJSWFMovie movie("", 100, 100, 12, MJSWFColour(0xFFFFFF, 255));
    movie.SetVersion(6);
    MJSWFFrame* frame = movie.AddScene()->AddFrame();
    auto face = RedSquare();
    auto hit = Make<MJSWFShape>();
    hit->SetSolidFill(0, 255);
    hit->Rectangle(MJRect(0, 0, 2000, 2000));
    auto button = Make<MJSWFButton>();
    button->AddObject(MJSWFButton::kHitTest, hit.Get(), 1, {}, {});
    MJSWFTransformation shift;
    shift.SetTranslate(20, 40);
    MJSWFColourTransformation faded;
    faded.SetScale(1, 1, 1, 0.5);
    // The state 7 is up, over and down together (1 + 2 + 4), so one record serves the three
    // visible states. Its shift and fade belong to the record and not to the shape; an alpha scale
    // of 0.5 reads back as 128.
    button->AddObject(7, face.Get(), 2, shift, faded);
    // The condition 8 is the release over the button, from pressed to merely pointed at. The
    // second record below joins 1, the pointer coming in, with 0x100, a press that leaves the
    // button, and reads back with both set.
    button->GetDefineButton2Tag()->AddActionRecord(8)->GetActionList()->Append(
        new MJFGetURLAction("http://example.org/", "_self"));
    button->GetDefineButton2Tag()->AddActionRecord(1 | 0x100)->GetActionList()->Append(
        new MJFSimpleAction(MJFSimpleAction::kPlay));
    frame->PlaceObject(button.Get(), 1, {}, -1, -1, "b", {});
    e = {{"tagCodes", "[9,2,2,34,26,1,0]"},
         {"tags.3.id", "3"},
         {"tags.3.trackAsMenu", "false"},
         {"tags.3.records.length", "2"},
         {"tags.3.records.0.stateHitTest", "true"},
         {"tags.3.records.0.stateUp", "false"},
         {"tags.3.records.0.characterId", "1"},
         {"tags.3.records.0.depth", "1"},
         {"tags.3.records.1.stateUp", "true"},
         {"tags.3.records.1.stateOver", "true"},
         {"tags.3.records.1.stateDown", "true"},
         {"tags.3.records.1.stateHitTest", "false"},
         {"tags.3.records.1.characterId", "2"},
         {"tags.3.records.1.depth", "2"},
         {"tags.3.records.1.matrix.translateX", "20"},
         {"tags.3.records.1.matrix.translateY", "40"},
         {"tags.3.records.1.colorTransform.alphaMult", "128"},
         {"tags.3.actions.length", "2"},
         {"tags.3.actions.0.conditions.overDownToOverUp", "true"},
         {"tags.3.actions.0.conditions.idleToOverUp", "false"},
         {"tags.3.actions.0.actions",
          R"([{"action":"GetUrl","url":"http://example.org/","target":"_self"}])"},
         {"tags.3.actions.1.conditions.idleToOverUp", "true"},
         {"tags.3.actions.1.conditions.overDownToIdle", "true"},
         {"tags.3.actions.1.actions", R"([{"action":"Play"}])"},
         {"tags.4.characterId", "3"}};
    return Finish(movie, bytes);
}

// Checks that the start and the end of a morph stay in step. Both outlines need the same number of
// edges, as a player pairs them one by one.
bool MorphShapes(std::vector<uint8_t>& bytes, Expectations& e)
{
    MJSWFMovie movie("", 100, 100, 12, MJSWFColour(0xFFFFFF, 255));
    movie.SetVersion(6);
    MJSWFSequence* scene = movie.AddScene();
    auto morph = Make<MJSWFMorphShape>();
    // The two colours come first and then their two alphas: opaque white at the start, and red
    // with alpha 128 at the end.
    morph->SetSolidFill(0xFFFFFF, 0x0000FF, 255, 128);
    // A reveal that starts with no width.
    morph->Rectangle(MJRect(0, 0, 0, 1000), MJRect(0, 0, 2000, 1000));
    scene->AddFrame()->PlaceObject(morph.Get(), 1, {}, 2, 0, nullptr, {});
    // Moves the morph along without naming a character: 4 makes it an update of depth 1, and the
    // ratio 32768 is about halfway between 0, the start, and 65535, the end.
    scene->AddFrame()->AddPlacement(4, nullptr, 1, {}, -1, 32768, nullptr, {});
    e = {{"tagCodes", "[9,46,26,1,26,1,0]"},
         {"tags.1.id", "1"},
         {"tags.1.bounds", R"({"xMin":0,"xMax":0,"yMin":0,"yMax":1000})"},
         {"tags.1.morphBounds", R"({"xMin":0,"xMax":2000,"yMin":0,"yMax":1000})"},
         {"tags.1.shape.initialStyles.fill",
          R"([{"type":"Solid","color":{"r":255,"g":255,"b":255,"a":255},)"
          R"("morphColor":{"r":255,"g":0,"b":0,"a":128}}])"},
         {"tags.1.shape.records.0.rightFill", "1"},
         {"tags.1.shape.records.length", "5"},
         {"tags.1.shape.records.1.delta", R"({"x":0,"y":0})"},
         {"tags.1.shape.records.1.morphDelta", R"({"x":2000,"y":0})"},
         {"tags.1.shape.records.3.morphDelta", R"({"x":-2000,"y":0})"},
         {"tags.2.clipDepth", "2"},
         {"tags.2.ratio", "0"},
         {"tags.4.ratio", "32768"},
         {"tags.4.isUpdate", "true"}};
    return Finish(movie, bytes);
}

// Draws one bitmap with two kinds of fill in one shape. The image must be defined ahead of the
// shape whose fill refers to it, so it has id 1 and the shape id 2.
bool Bitmaps(std::vector<uint8_t>& bytes, Expectations& e)
{
    MJSWFMovie movie("", 100, 100, 12, MJSWFColour(0xFFFFFF, 255));
    movie.SetVersion(6);
    MJSWFFrame* frame = movie.AddScene()->AddFrame();
    // A 2 by 1 picture: red, then half-transparent blue.
    auto* buffer = new MJDIBBuffer();
    buffer->Create(2, 1, 32, nullptr);
    int shift = 0;
    uint8_t* p = buffer->GetPtrToLocation(0, 0, shift);
    // Each pixel takes four bytes, blue first and alpha last, so the first four are opaque red.
    const uint8_t pixels[8] = {0, 0, 255, 255, 255, 0, 0, 128};
    for (int i = 0; i < 8; ++i)
        p[i] = pixels[i];
    auto image = Make<MJSWFImage>();
    image->SetBitmapBufferImage(buffer, MJSWFImage::kNoTransparentColour, 0);
    // With alpha the picture is written as DefineBitsLossless2 (tag 36), which has room for a
    // transparency per pixel; the media type read back shows this.
    image->SetAlpha(true);
    auto shape = Make<MJSWFShape>();
    // A bitmap fill is measured in twips per pixel of the picture, so 20 shows it at its natural
    // size: 20 * 65536 = 1310720 in the matrix. The tiled fill at 40 doubles that to 2621440. The
    // clipped one must read back as not repeating.
    shape->SetClippedBitmapFill(image.Get(), -1, -1, 20.0, 20.0);
    shape->Rectangle(MJRect(0, 0, 40, 20));
    shape->SetTiledBitmapFill(image.Get(), 100, 0, 40.0, 40.0);
    shape->Rectangle(MJRect(100, 0, 500, 400));
    frame->PlaceObject(shape.Get(), 1, {}, -1, -1, nullptr, {});
    e = {{"tagCodes", "[9,36,2,26,1,0]"},
         {"tags.1.id", "1"},
         {"tags.1.width", "2"},
         {"tags.1.height", "1"},
         {"tags.1.mediaType", R"("image/x-swf-lossless2")"},
         {"tags.2.shape.initialStyles.fill.0.type", R"("Bitmap")"},
         {"tags.2.shape.initialStyles.fill.0.bitmapId", "1"},
         {"tags.2.shape.initialStyles.fill.0.repeating", "false"},
         {"tags.2.shape.initialStyles.fill.0.smoothed", "true"},
         {"tags.2.shape.initialStyles.fill.0.matrix",
          R"({"scaleX":1310720,"scaleY":1310720,"rotateSkew0":0,"rotateSkew1":0,)"
          R"("translateX":-1,"translateY":-1})"},
         {"tags.2.shape.initialStyles.fill.1.repeating", "true"},
         {"tags.2.shape.initialStyles.fill.1.matrix.scaleX", "2621440"}};
    return Finish(movie, bytes);
}

// The folder of this run, for the movies' input files.
std::filesystem::path ms_folder;

// Shows that a JPEG with a transparent colour can be written from pixels handed in, without
// decoding the file. The stream has no picture data, so the size is all that can be read from it.
bool JPEGAlpha(std::vector<uint8_t>& bytes, Expectations& e)
{
    // A JPEG stream as far as its headers go (5 by 3 pixels), with a transparent
    // colour and the pixels as a caller decoded them: a DefineBitsJPEG3.
    const std::vector<uint8_t> jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 'J',  'F',  0xFF, 0xC0,
                                       0x00, 0x11, 0x08, 0x00, 0x03, 0x00, 0x05, 0x03, 1,    0x22,
                                       0,    2,    0x11, 1,    3,    0x11, 1,    0xFF, 0xD9};
    const std::string path = (ms_folder / "photo.jpg").string();
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // on disk before the image is given its path.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(jpeg.data()),
               static_cast<std::streamsize>(jpeg.size()));
    auto* decoded = new MJDIBBuffer();
    // The decoded picture has the same 5 by 3 pixels as the headers state, so that the alpha plane
    // and the JPEG data describe the same area.
    decoded->Create(5, 3, 32, nullptr);
    auto image = Make<MJSWFImage>();
    image->SetFileImage(MJSWFImage::kJPEGFromFile, path.c_str(), 0x000000, 0, 75);
    image->SetDecodedPixels(decoded);
    MJSWFMovie movie("", 100, 100, 12, MJSWFColour(0xFFFFFF, 255));
    movie.SetVersion(6);
    auto shape = Make<MJSWFShape>();
    shape->SetClippedBitmapFill(image.Get(), 0, 0, 20.0, 20.0);
    shape->Rectangle(MJRect(0, 0, 100, 60));
    movie.AddScene()->AddFrame()->PlaceObject(shape.Get(), 1, {}, -1, -1, nullptr, {});
    e = {{"tagCodes", "[9,35,2,26,1,0]"},
         {"tags.1.id", "1"},
         {"tags.1.width", "5"},
         {"tags.1.height", "3"},
         {"tags.1.mediaType", R"("image/x-swf-jpeg3")"}};
    return Finish(movie, bytes);
}

// Writes the bytes into the run's folder; the file's path.
std::string WriteInput(const char* name, const void* bytes, size_t size)
{
    const std::string path = (ms_folder / name).string();
    std::ofstream(path, std::ios::binary)
        .write(static_cast<const char*>(bytes), static_cast<std::streamsize>(size));
    return path;
}

// A 4 by 2 PNG of opaque colours and one half-transparent pixel.
std::string WritePNG()
{
    const uint8_t pixels[32] = {255, 0,   0,   255, 0,   255, 0, 255, 0, 0, 255, 255, 0, 0, 0, 255,
                                255, 255, 255, 128, 255, 255, 0, 255, 0, 0, 0,   255, 0, 0, 0, 255};
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.format = PNG_FORMAT_RGBA;
    image.width = 4;
    image.height = 2;
    png_alloc_size_t size = 0;
    // Called twice, as libpng's simplified interface asks: with no buffer it only reports the size
    // needed, and the second call fills a buffer of that size and sets size to what was written.
    // The stride 0 stands for rows packed without gaps. An empty path means that one of the calls
    // failed.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels, 0, nullptr))
        return "";
    std::vector<uint8_t> bytes(size);
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels, 0, nullptr))
        return "";
    return WriteInput("picture.png", bytes.data(), size);
}

// A 24 by 16 grey ramp as a JPEG.
std::string WriteJPEG()
{
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    // The standard error handler ends the process on a fatal error, so the calls below need no
    // checks of their own.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // The library allocates the output buffer itself and may replace it as the data grows. The
    // pointer and the size are final only after jpeg_finish_compress, and the buffer is the
    // caller's to free.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = 24;
    info.image_height = 16;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // Must come after the colour space is set, because the defaults depend on it, and before the
    // quality, because it would set that back.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row(24 * 3);
    for (int y = 0; y < 16; ++y)
    {
        for (int x = 0; x < 24 * 3; ++x)
            row[static_cast<size_t>(x)] = static_cast<uint8_t>((x / 3) * 10 + y);
        JSAMPROW line = row.data();
        jpeg_write_scanlines(&info, &line, 1);
    }
    jpeg_finish_compress(&info);
    const std::string path = WriteInput("photo.jpg", buffer, size);
    // The data has been copied to the file by now. jpeg_destroy_compress releases the compressor's
    // own memory but not this buffer.
    std::free(buffer);
    jpeg_destroy_compress(&info);
    return path;
}

bool ResourceImages(std::vector<uint8_t>& bytes, Expectations& e)
{
    // A PNG and a JPEG file as the resource manager gives them: the PNG
    // written losslessly, the JPEG's data passed through, and the JPEG again
    // with a transparent colour, with an alpha plane.
    const std::string png = WritePNG();
    const std::string jpeg = WriteJPEG();
    MJSWFMovie movie("", 100, 100, 12, MJSWFColour(0xFFFFFF, 255));
    movie.SetVersion(6);
    MJSWFResourceManager manager(&movie);
    // The JPEG is asked for twice with different transparency. That must give two images with
    // definitions of their own, since one keeps the file's data and the other needs an alpha
    // plane.
    const MJAutoInterface2<MJSWFImage> images[] = {
        manager.GetImage(png.c_str(), MJSWFImage::kNoTransparentColour, 0, 0, 75),
        manager.GetImage(jpeg.c_str(), MJSWFImage::kNoTransparentColour, 0, 0, 75),
        manager.GetImage(jpeg.c_str(), 0x000000, 40, 0, 75)};
    MJSWFFrame* frame = movie.AddScene()->AddFrame();
    int depth = 1;
    for (const auto& image : images)
    {
        // A null image means that the manager could not load the file. Its error text is printed
        // here, because the movie has not been written yet and Finish would not report it.
        if (!image)
        {
            std::fprintf(stderr, "no image: %s\n",
                         static_cast<const char*>(manager.GetErrorText()));
            return false;
        }
        auto shape = Make<MJSWFShape>();
        shape->SetClippedBitmapFill(image.Get(), 0, 0, 20.0, 20.0);
        shape->Rectangle(MJRect(0, 0, 480, 320));
        frame->PlaceObject(shape.Get(), depth++, {}, -1, -1, nullptr, {});
    }
    // Each image stands directly before the shape that fills with it, so the images have the odd
    // ids 1, 3 and 5 and the shapes the even ones. The codes 36, 21 and 35 are the lossless
    // picture, the plain JPEG and the JPEG with alpha.
    e = {{"tagCodes", "[9,36,2,21,2,35,2,26,26,26,1,0]"},
         {"tags.1.id", "1"},
         {"tags.1.width", "4"},
         {"tags.1.height", "2"},
         {"tags.1.mediaType", R"("image/x-swf-lossless2")"},
         {"tags.2.shape.initialStyles.fill.0.bitmapId", "1"},
         {"tags.3.id", "3"},
         {"tags.3.width", "24"},
         {"tags.3.height", "16"},
         {"tags.3.mediaType", R"("image/jpeg")"},
         {"tags.4.shape.initialStyles.fill.0.bitmapId", "3"},
         {"tags.5.id", "5"},
         {"tags.5.width", "24"},
         {"tags.5.height", "16"},
         {"tags.5.mediaType", R"("image/x-swf-jpeg3")"},
         {"tags.6.shape.initialStyles.fill.0.bitmapId", "5"}};
    return Finish(movie, bytes);
}

// Triangles with a curved side, one kerning pair.
class TriangleGlyphs : public MJSWFCheckTriangleGlyphs
{
public:
    // The measures are height, ascent, descent, leading, line thickness and line offset, in that
    // order. They differ from one another, so the layout values read back cannot be mixed up
    // unnoticed.
    TriangleGlyphs() : MJSWFCheckTriangleGlyphs(true, {1100, 800, 300, 76, 61, -92}, true) {}
};

// Writes a font that no text uses; the export alone must bring its definition into the movie,
// ahead of the export tag.
bool Fonts(std::vector<uint8_t>& bytes, Expectations& e)
{
    MJSWFMovie movie("", 100, 100, 12, MJSWFColour(0xFFFFFF, 255));
    movie.SetVersion(6);
    MJAutoInterface2<TriangleGlyphs> source(new TriangleGlyphs());
    auto font = MJAutoInterface2<MJSWFFont>(new MJSWFFont(source.Get()));
    // The letters are given out of order, B before A, and the bytes after them are the euro sign
    // in UTF-8, U+20AC or 8364. The glyphs must come back sorted by code: 65, 66, 8364.
    font->AddCharacters("BA\xE2\x82\xAC");
    movie.AddScene()->AddFrame()->AddExportAsset(font.Get(), "Triangle");
    // The glyph source names the kerning pair's second character by its code page value 0x80, and
    // it has to come back as the Unicode value 8364. In the glyph, record 0 is the move to the tip
    // at -700, record 1 the first side and record 2 the curve. The bounds reach down to 100, the
    // curve's control point.
    e = {{"tagCodes", "[9,48,56,1,0]"},
         {"tags.1.id", "1"},
         {"tags.1.fontName", R"("Triangle")"},
         {"tags.1.isBold", "false"},
         {"tags.1.isItalic", "false"},
         {"tags.1.isAnsi", "false"},
         {"tags.1.glyphs.length", "3"},
         {"tags.1.codeUnits", "[65,66,8364]"},
         {"tags.1.glyphs.0.records.0.leftFill", "1"},
         {"tags.1.glyphs.0.records.0.moveTo", R"({"x":0,"y":-700})"},
         {"tags.1.glyphs.0.records.2.controlDelta", R"({"x":-250,"y":100})"},
         {"tags.1.layout.ascent", "800"},
         {"tags.1.layout.descent", "300"},
         {"tags.1.layout.leading", "76"},
         {"tags.1.layout.advances", "[600,600,600]"},
         {"tags.1.layout.bounds.2", R"({"xMin":0,"xMax":500,"yMin":-700,"yMax":100})"},
         {"tags.1.layout.kerning", R"([{"left":65,"right":8364,"adjustment":-40}])"},
         {"tags.2.assets", R"([{"id":1,"name":"Triangle"}])"}};
    return Finish(movie, bytes);
}

// Covers both text tags and the underline. The two texts share one font, which must be written
// once, before them, with the characters of both; adding a character to a text is what embeds it.
bool Texts(std::vector<uint8_t>& bytes, Expectations& e)
{
    MJSWFMovie movie("", 200, 100, 12, MJSWFColour(0xFFFFFF, 255));
    movie.SetVersion(6);
    MJAutoInterface2<TriangleGlyphs> source(new TriangleGlyphs());
    auto font = MJAutoInterface2<MJSWFFont>(new MJSWFFont(source.Get()));
    auto text = Make<MJSWFText>();
    text->SetRect(MJRect(0, 0, 2000, 600));
    // 12 points: 320 twips high.
    text->SetFont(font.Get(), 12, true, MJSWFColour(0x0000FF, 255), MJSWFColour(0, 0, 0, 255), 0,
                  400);
    text->AddCharacter('A', 200);
    text->AddCharacter('B', 220);
    // Starts a second record without a new style. It is underlined like the first, so the
    // decoration shape taken below has to cover both.
    text->MovePosition(600, 400);
    text->AddCharacter(0x20AC, 180);
    auto translucent = Make<MJSWFText>();
    // An alpha of 128 is what moves this text to DefineText2 (33), while the opaque one stays
    // DefineText (11). No bounds are set for it, so they are worked out from its record.
    translucent->SetFont(font.Get(), 24, false, MJSWFColour(0xFF0000, 128),
                         MJSWFColour(0, 0, 0, 255), 10, 20);
    translucent->AddCharacter('B', 300);
    MJSWFFrame* frame = movie.AddScene()->AddFrame();
    frame->PlaceObject(text.Get(), 1, {}, -1, -1, nullptr, {});
    frame->PlaceObject(translucent.Get(), 2, {}, -1, -1, nullptr, {});
    // Asked for after the last character, as the underlines follow from the records present at
    // that moment. It is a separate shape that has to be placed like any other character.
    auto underline = text->GetDecorationShape();
    frame->PlaceObject(underline.Get(), 3, {}, -1, -1, nullptr, {});
    // Glyphs are named by their index in the font and not by their code: A is 0, B is 1 and the
    // euro sign 2. The 24-point text comes back as 24 * 4 / 3 * 20 = 640 twips. The underline
    // shape has the red of its text.
    e = {{"tagCodes", "[9,48,11,33,2,26,26,26,1,0]"},
         {"tags.1.codeUnits", "[65,66,8364]"},
         {"tags.2.id", "2"},
         {"tags.2.bounds", R"({"xMin":0,"xMax":2000,"yMin":0,"yMax":600})"},
         {"tags.2.records.length", "2"},
         {"tags.2.records.0.fontId", "1"},
         {"tags.2.records.0.fontSize", "320"},
         {"tags.2.records.0.color", R"({"r":255,"g":0,"b":0,"a":255})"},
         {"tags.2.records.0.offsetX", "0"},
         {"tags.2.records.0.offsetY", "400"},
         {"tags.2.records.0.entries", R"([{"index":0,"advance":200},{"index":1,"advance":220}])"},
         {"tags.2.records.1.offsetX", "600"},
         {"tags.2.records.1.entries", R"([{"index":2,"advance":180}])"},
         {"tags.3.records.0.color", R"({"r":0,"g":0,"b":255,"a":128})"},
         {"tags.3.records.0.fontSize", "640"},
         {"tags.4.shape.initialStyles.fill.0.color", R"({"r":255,"g":0,"b":0,"a":255})"}};
    return Finish(movie, bytes);
}

// Sets some of the field's flags and leaves others off, and then checks both kinds, so a flag bit
// that is out of place is noticed.
bool EditTexts(std::vector<uint8_t>& bytes, Expectations& e)
{
    MJSWFMovie movie("", 200, 100, 12, MJSWFColour(0xFFFFFF, 255));
    movie.SetVersion(6);
    MJAutoInterface2<TriangleGlyphs> source(new TriangleGlyphs());
    auto font = MJAutoInterface2<MJSWFFont>(new MJSWFFont(source.Get()));
    // The field does not embed the letters of its text by itself, unlike a static text, so they
    // are added to the font here.
    font->AddCharacters("AB");
    auto field = Make<MJSWFTextInput>();
    field->SetBounds(MJRect(-40, -40, 2040, 440));
    field->SetVariableName("answer");
    field->SetBorder(true);
    field->SetWordWrap(true);
    field->SetUseOutlines(true);
    field->SetMultiline(true);
    field->SetMaxLength(12);
    field->SetAlignment(MJSWFTextInput::kAlignCentre);
    field->SetInitialText("BA");
    // The height is in twips here and is written as it stands, where a static text takes points.
    // The 320 matches a static text of 12 points.
    field->SetFont(font.Get(), 320);
    field->SetTextColour(MJSWFColour(0x0000FF, 255));
    movie.AddScene()->AddFrame()->PlaceObject(field.Get(), 1, {}, -1, -1, "input", {});
    e = {{"tagCodes", "[9,48,37,26,1,0]"},
         {"tags.2.id", "2"},
         {"tags.2.bounds", R"({"xMin":-40,"xMax":2040,"yMin":-40,"yMax":440})"},
         {"tags.2.fontId", "1"},
         {"tags.2.fontSize", "320"},
         {"tags.2.color", R"({"r":255,"g":0,"b":0,"a":255})"},
         {"tags.2.maxLength", "12"},
         {"tags.2.variableName", R"("answer")"},
         {"tags.2.text", R"("BA")"},
         {"tags.2.wordWrap", "true"},
         {"tags.2.multiline", "true"},
         {"tags.2.password", "false"},
         {"tags.2.readonly", "false"},
         {"tags.2.border", "true"},
         {"tags.2.html", "false"},
         {"tags.2.useGlyphFont", "true"},
         {"tags.2.align", "2"},
         {"tags.3.name", R"("input")"}};
    return Finish(movie, bytes);
}

// Uses one sound in two ways: as a defined sound under an export name, and cut into blocks that
// play along with the timeline.
bool Sounds(std::vector<uint8_t>& bytes, Expectations& e)
{
    // One second of a 16-bit mono ramp at 22050 Hz.
    std::vector<uint8_t> wave = {'R', 'I', 'F',  'F',  0,   0,   0,    0,    'W',  'A', 'V',
                                 'E', 'f', 'm',  't',  ' ', 16,  0,    0,    0,    1,   0,
                                 1,   0,   0x22, 0x56, 0,   0,   0x44, 0xAC, 0,    0,   2,
                                 0,   16,  0,    'd',  'a', 't', 'a',  0x44, 0xAC, 0,   0};
    // Writes the samples with the low byte first. The largest value is 22049, so the ramp stays
    // within the positive half of a signed 16-bit sample. The 22050 samples take 44100 bytes.
    for (int i = 0; i < 22050; ++i)
    {
        wave.push_back(static_cast<uint8_t>(i));
        wave.push_back(static_cast<uint8_t>(i >> 8));
    }
    auto sound = Make<MJSWFSound>();
    if (!sound->LoadWave(wave))
        return false;
    MJSWFMovie movie("", 100, 100, 10, MJSWFColour(0xFFFFFF, 255));
    movie.SetVersion(6);
    MJSWFSequence* scene = movie.AddScene();
    for (int i = 0; i < 10; ++i)
        scene->AddFrame();
    scene->GetFrame(0)->AddExportAsset(sound.Get(), "PlaySound1");
    // At 10 frames a second, one second of sound fills the ten frames added above. Every frame
    // gets a block object of its own, made from the same sound.
    for (int i = 0; i < sound->GetNumberStreamingFrames(10); ++i)
    {
        MJAutoInterface2<MJSWFSoundStreamBlock> block(new MJSWFSoundStreamBlock(sound.Get()));
        scene->AddStreamingSound(block.Get(), i);
    }
    // A stream head (45) comes once, ahead of the first block, and then each frame is a block (19)
    // and its end (1). One frame holds 22050 / 10 = 2205 samples, or 4410 bytes. Byte 2 of the
    // first block is the low byte of sample 1, so the samples start at the block's very beginning.
    e = {{"tagCodes", "[9,14,56,45,19,1,19,1,19,1,19,1,19,1,19,1,19,1,19,1,19,1,19,1,0]"},
         {"tags.1.id", "1"},
         // swf-parser names the rate code 2 "22000".
         {"tags.1.format", "3"},
         {"tags.1.soundType", "0"},
         {"tags.1.soundSize", "16"},
         {"tags.1.soundRate", "22000"},
         {"tags.1.sampleCount", "22050"},
         {"tags.3.streamFormat", "3"},
         {"tags.3.streamSoundRate", "22000"},
         {"tags.3.streamSoundSize", "16"},
         {"tags.3.streamSampleCount", "2205"},
         {"tags.4.data.length", "4410"},
         {"tags.4.data.2", "1"}};
    return Finish(movie, bytes);
}

// Compresses a finished movie instead of building a new one. If Placements fails, Finish has
// already printed the reason.
bool Compressed(std::vector<uint8_t>& bytes, Expectations& e)
{
    std::vector<uint8_t> plain;
    Expectations unused;
    if (!Placements(plain, unused))
        return false;
    MJSWFCompressor compressor;
    if (!compressor.Compress(plain, bytes))
    {
        std::fprintf(stderr, "compression failed: %s\n",
                     static_cast<const char*>(compressor.GetErrorText()));
        return false;
    }
    // Compression must not change what the movie says, so the expectations of the plain movie are
    // kept as they are. The signature is not among them and can be added without giving the JSON a
    // key twice.
    e = unused;
    e.emplace_back("signature", R"("CWS")");
    return true;
}

// Runs node on the movie and its expectations; true when all match.
bool RunParser(const char* node, const char* script, const std::string& movie,
               const std::string& expectations)
{
    // The runner returns 2 when node could not be started or did not exit normally, so that counts
    // as a mismatch too.
    return MJSWFCheckRunNode(node, script, {movie, expectations}) == 0;
}

// Both parts go into the text unescaped. A path must therefore hold no quote or backslash, and a
// value must be complete JSON: a string brings its own quotes, as "one" does in the scenes case.
std::string ToJson(const Expectations& expectations)
{
    std::string json = "{\n";
    for (size_t i = 0; i < expectations.size(); ++i)
    {
        json += " \"" + expectations[i].first + "\": " + expectations[i].second;
        // JSON allows no comma after the last entry, so that one gets a line break alone.
        json += i + 1 < expectations.size() ? ",\n" : "\n";
    }
    return json + "}\n";
}
} // namespace

int main(int argc, char** argv)
{
    // The node argument must be a path to the program, because posix_spawn does not search PATH
    // for it.
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: MJSWFParserCheck <node> <swfcheck.mjs>\n");
        return 1;
    }
    const std::filesystem::path script(argv[2]);
    // Looked at before a folder is made or a movie is built. The separate exit code lets a test
    // runner tell a skipped check from a failed one.
    if (!std::filesystem::is_directory(script.parent_path() / "node_modules"))
    {
        std::fprintf(stderr, "the parser's npm packages are missing: run tools/install-deps.sh\n");
        return 77;
    }
    // Declared here so that it lives until main returns, after the last movie has been read from
    // its folder.
    const OndrelTestFolder temporary("swfcheck");
    if (!temporary.IsCreated())
    {
        std::fprintf(stderr, "cannot make a folder: %s\n", MJOSError::GetLastErrorText().c_str());
        return 1;
    }
    const std::filesystem::path folder(temporary.GetPath());
    // Must be set before the cases run, because those with pictures write their input files there.
    ms_folder = folder;
    const Case cases[] = {{"scenes", Scenes},
                          {"version8", Version8},
                          {"placements", Placements},
                          {"shapes", Shapes},
                          {"sprites", Sprites},
                          {"actions", Actions},
                          {"clipevents5", ClipEvents},
                          {"clipevents6", ClipEvents6},
                          {"buttons", Buttons},
                          {"morphshapes", MorphShapes},
                          {"bitmaps", Bitmaps},
                          {"jpegalpha", JPEGAlpha},
                          {"resourceimages", ResourceImages},
                          {"fonts", Fonts},
                          {"texts", Texts},
                          {"edittexts", EditTexts},
                          {"sounds", Sounds},
                          {"compressed", Compressed}};
    int failures = 0;
    // A failed case does not stop the loop; the others still run, and each prints its own line.
    for (const Case& c : cases)
    {
        std::vector<uint8_t> bytes;
        Expectations expectations;
        bool ok = c.build(bytes, expectations);
        const std::string movie = (folder / (std::string(c.name) + ".swf")).string();
        const std::string expected = (folder / (std::string(c.name) + ".json")).string();
        if (ok)
        {
            // The temporary stream closes at the end of the statement, as does the one for the
            // expectations. Both files have to be complete before node opens them.
            std::ofstream(movie, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size()));
            std::ofstream(expected) << ToJson(expectations);
            ok = RunParser(argv[1], argv[2], movie, expected);
        }
        std::printf("%s %s\n", ok ? "ok  " : "FAIL", c.name);
        failures += ok ? 0 : 1;
    }
    return failures == 0 ? 0 : 1;
}
