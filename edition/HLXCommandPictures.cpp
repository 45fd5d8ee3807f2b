#include "edition/HLXCommandPictures.h"

#include <iterator>
#include <string_view>

#include "edition/HLXModule.h"
#include "platform/draw/MJDrawResources.h"
#include "ui/MJUICommandBitmaps.h"

namespace
{
// Open, Close, New, Save, Save As, Save All, Cut, Copy, Paste, Duplicate,
// Delete, Undo, Redo, Publish, Publish Quick, Search, About.
constexpr MJUICommandPicture ms_standard[] = {
    // Open: a folder with its lid raised
    {{"................", "................", "..nnnn..........", ".nyyyyn.........",
      ".nyyyyynnnnnnn..", ".nyyyyyyyyyyyyn.", ".nyynnnnnnnnnnnn", ".nyncccccccccccn",
      ".nynccccccccccn.", ".nncccccccccccn.", ".nnccccccccccn..", ".nnnnnnnnnnnnn..",
      "................", "................", "................"}},
    // Close: a sheet with a red cross
    {{"................", "..nnnnnnnn......", "..nwwwwwwn......", "..nwwwwwwn......",
      "..nwwwwwwn......", "..nwwwRwwwwwR...", "..nwwwwRwwwR....", "..nwwwwwRwR.....",
      "..nwwwwwwR......", "..nwwwwwRwR.....", "..nwwwwRwwwR....", "..nnnnRnnnnnR...",
      "................", "................", "................"}},
    // New: a sheet with a folded corner
    {{"................", "..nnnnnnn.......", "..nwwwwwnn......", "..nwwwwwncn.....",
      "..nwwwwwnnnn....", "..nwwwwwwwwn....", "..nwwwwwwwwn....", "..nwwwwwwwwn....",
      "..nwwwwwwwwn....", "..nwwwwwwwwn....", "..nwwwwwwwwn....", "..nwwwwwwwwn....",
      "..nnnnnnnnnn....", "................", "................"}},
    // Save: a disk
    {{"................", ".nnnnnnnnnnnnn..", ".ncwwwwwwwwwcn..", ".ncwwwwwwwwwcn..",
      ".ncwwwwwwwwwcn..", ".nccccccccccccn.", ".ncccccccccccn..", ".ncccnnnnnnccn..",
      ".ncccnssnwnccn..", ".ncccnssnwnccn..", ".ncccnssnwnccn..", ".nnnnnnnnnnnnn..",
      "................", "................", "................"}},
    // Save As: a disk and a pencil
    {{"................", ".nnnnnnnnn......", ".ncwwwwwcn...y..", ".ncwwwwwcn..yyk.",
      ".nccccccn..yyk..", ".ncccccn..yyk...", ".ncnnnnn.yyk....", ".ncnssnnkyk.....",
      ".ncnssnnkk......", ".nnnnnnnk.......", "................", "................",
      "................", "................", "................"}},
    // Save All: two disks
    {{"....nnnnnnnnn...", "....ncwwwwwcn...", "....ncwwwwwcn...", "nnnnnnnnnccccn..",
      "ncwwwwwcnnnnnn..", "ncwwwwwcnsnwn...", "nccccccccnnnn...", "ncccccccn.......",
      "ncnnnnncn.......", "ncnssnncn.......", "ncnssnncn.......", "nnnnnnnnn.......",
      "................", "................", "................"}},
    // Cut: open scissors
    {{"................", "...n.....n......", "...n.....n......", "...nn...nn......",
      "....n...n.......", "....nn.nn.......", ".....nnn........", "......n.........",
      ".....bnb........", "...bbb.bbb......", "..b..b.b..b.....", "..b..b.b..b.....",
      "...bb...bb......", "................", "................"}},
    // Copy: two overlapping sheets
    {{"................", "nnnnnnn.........", "nwwwwwn.........", "nwccccn.........",
      "nwwwwnnnnnnn....", "nwcccnwwwwwn....", "nwwwwnwccccn....", "nnnnnnwwwwwn....",
      ".....nwccccn....", ".....nwwwwwn....", ".....nwccccn....", ".....nnnnnnn....",
      "................", "................", "................"}},
    // Paste: a clipboard with a sheet
    {{"................", ".....kkkk.......", "..ooookssko.....", "..ooooookko.....",
      "..ooooooooo.....", "..oooonnnnnnn...", "..oooonwwwwwn...", "..oooonwccccn...",
      "..oooonwwwwwn...", "..oooonwccccn...", "..oooonwwwwwn...", "......nnnnnnn...",
      "................", "................", "................"}},
    // Duplicate: a sheet and its teal copy
    {{"................", "nnnnnnn.........", "nwwwwwn.........", "nwwwwwn.........",
      "nwwwwwn.........", "nwwwwwnnnnnn....", "nwwwwwncccccn...", "nnnnnnncccccn...",
      "......ncccccn...", "......ncccccn...", "......ncccccn...", "......nnnnnnn...",
      "................", "................", "................"}},
    // Delete: a red cross
    {{"................", "................", "..RR.......RR...", "...RR.....RR....",
      "....RR...RR.....", ".....RR.RR......", "......RRR.......", "......RRR.......",
      ".....RR.RR......", "....RR...RR.....", "...RR.....RR....", "..RR.......RR...",
      "................", "................", "................"}},
    // Undo: an arrow turning back to the left
    {{"................", "................", "....b...........", "...bb...........",
      "..bbbbbbbbb.....", ".bbbbbbbbbbb....", "..bbb......bb...", "...b........b...",
      "............b...", "............b...", "...........bb...", "........bbbb....",
      "................", "................", "................"}},
    // Redo: an arrow turning on to the right
    {{"................", "................", "...........b....", "...........bb...",
      ".....bbbbbbbbb..", "....bbbbbbbbbbb.", "...bb......bbb..", "...b........b...",
      "...b............", "...b............", "...bb...........", "....bbbb........",
      "................", "................", "................"}},
    // Publish: a film frame with an arrow out
    {{"................", "nnnnnnnnnn......", "nwnwnwnwnn......", "nnnnnnnnnn......",
      "ncccccccnn......", "ncccccccnn..G...", "ncccccccnnnnGG..", "ncccccccnGGGGGG.",
      "nnnnnnnnnnnnGG..", "nwnwnwnwnn..G...", "nnnnnnnnnn......", "................",
      "................", "................", "................"}},
    // Publish Quick: a film frame and a lightning flash
    {{"................", "nnnnnnnnnn......", "nwnwnwnwnn...yy.", "nnnnnnnnnn..yy..",
      "ncccccccnn.yy...", "ncccccccnnyyyyy.", "ncccccccnn...yy.", "ncccccccnn..yy..",
      "nnnnnnnnnn.yy...", "nwnwnwnwnnyy....", "nnnnnnnnnn......", "................",
      "................", "................", "................"}},
    // Search: a magnifying glass
    {{"................", "....nnnn........", "...nccccn.......", "..ncwwcccn......",
      "..ncwcccccn.....", "..nccccccn......", "..nccccccn......", "...nccccn.......",
      "....nnnnkk......", "........kkk.....", ".........kkk....", "..........kkk...",
      "...........kk...", "................", "................"}},
    // About: a speech bubble with an "i"
    {{"................", "...nnnnnnnnn....", "..nwwwwbwwwwn...", "..nwwwwwwwwwn...",
      "..nwwwwbwwwwn...", "..nwwwwbwwwwn...", "..nwwwwbwwwwn...", "..nwwwwbwwwwn...",
      "..nwwwbbbwwwn...", "...nnnnnnnnn....", "....nnn.........", "....nn..........",
      "....n...........", "................", "................"}},
};

// The alignment pictures: five lines of text, the full-width ones above,
// between and below two short ones, which sit as the alignment puts them.
constexpr MJUICommandPicture ParagraphPicture(std::string_view shortLine)
{
    constexpr std::string_view blank = "................";
    constexpr std::string_view full = "..nnnnnnnnnnnn..";
    return {{blank, blank, full, blank, shortLine, blank, full, blank, shortLine, blank, full,
             blank, blank, blank, blank}};
}

// Bold, Italic, Underline, Left, Centre, Right and Full Justify.
constexpr MJUICommandPicture ms_text[] = {
    {{"................", "................", "...nnnnnnn......", "....nnn..nnn....",
      "....nnn..nnn....", "....nnn..nnn....", "....nnnnnnn.....", "....nnn..nnn....",
      "....nnn...nnn...", "....nnn...nnn...", "....nnn..nnn....", "...nnnnnnnn.....",
      "................", "................", "................"}},
    {{"................", "................", "......nnnnn.....", "........nn......",
      "........nn......", ".......nn.......", ".......nn.......", "......nn........",
      "......nn........", ".....nn.........", ".....nn.........", "...nnnnn........",
      "................", "................", "................"}},
    {{"................", "....nnn..nnn....", ".....n....n.....", ".....n....n.....",
      ".....n....n.....", ".....n....n.....", ".....n....n.....", ".....n....n.....",
      "......nnnn......", "................", "...cccccccccc...", "................",
      "................", "................", "................"}},
    ParagraphPicture("..nnnnnnnn......"),
    ParagraphPicture("....nnnnnnnn...."),
    ParagraphPicture("......nnnnnnnn.."),
    ParagraphPicture("..nnnnnnnnnnnn.."),
};

// Selection Tool, Create Text and Create Edit Text.
constexpr MJUICommandPicture ms_tools[] = {
    {{"....n...........", "....nn..........", "....ncn.........", "....nccn........",
      "....ncccn.......", "....nccccn......", "....ncccccn.....", "....nccccccn....",
      "....ncccnnnnn...", "....ncnccn......", "....nn.nccn.....", "....n...nccn....",
      "........nccn....", ".........nn.....", "................"}},
    {{"................", "................", "..nnnnnnnnnnnn..", "..nn...nn...nn..",
      "..n....nn....n..", ".......nn.......", ".......nn.......", ".......nn.......",
      ".......nn.......", ".......nn.......", ".......nn.......", ".....nnnnnn.....",
      "................", "................", "................"}},
    {{"................", "gggggggggggggggg", "gwwwwwwwwwwwwwwg", "gwnnnnnnnnwwwwwg",
      "gwnwwnnwwnwwwwwg", "gwwwwnnwwwwwkwwg", "gwwwwnnwwwwwkwwg", "gwwwwnnwwwwwkwwg",
      "gwwwwnnwwwwwkwwg", "gwwwnnnnwwwwwwwg", "gwwwwwwwwwwwwwwg", "gggggggggggggggg",
      "................", "................", "................"}},
};

// New, Open, Close, Save, Save As and Save All Galleries; Insert Sprite and
// Insert Button.
constexpr MJUICommandPicture ms_commands[] = {
    // New Gallery: a grid of frames with a star
    {{"...........y....", "..........yyy...", "nnnnnnnnn..y....", "nccnccnccn......",
      "nccnccnccn......", "nnnnnnnnnn......", "nccnccnccn......", "nccnccnccn......",
      "nnnnnnnnnn......", "nccnccnccn......", "nccnccnccn......", "nnnnnnnnnn......",
      "................", "................", "................"}},
    // Open Gallery: a grid of frames and an arrow up
    {{"...........G....", "..........GGG...", ".........GGGGG..", "nnnnnnnnnn.G....",
      "nccnccnccn.G....", "nccnccnccn.G....", "nnnnnnnnnn......", "nccnccnccn......",
      "nccnccnccn......", "nnnnnnnnnn......", "nccnccnccn......", "nnnnnnnnnn......",
      "................", "................", "................"}},
    // Close Gallery: a grid of frames and a red cross
    {{"................", "..........R...R.", "nnnnnnnnnn.R.R..", "nccnccnccn..R...",
      "nccnccnccn.R.R..", "nnnnnnnnnnR...R.", "nccnccnccn......", "nccnccnccn......",
      "nnnnnnnnnn......", "nccnccnccn......", "nnnnnnnnnn......", "................",
      "................", "................", "................"}},
    // Save Gallery: a grid of frames on a disk
    {{"................", ".nnnnnnnnnnnnn..", ".nncnncnncnncn..", ".nnnnnnnnnnnnn..",
      ".nncnncnncnncn..", ".nnnnnnnnnnnnn..", ".nssssssssssssn.", ".nsssnnnnnnssn..",
      ".nsssnwwnknssn..", ".nsssnwwnknssn..", ".nnnnnnnnnnnnn..", "................",
      "................", "................", "................"}},
    // Save Gallery As: a grid of frames and a pencil
    {{"................", "nnnnnnnnnn...y..", "nccnccnccn..yyk.", "nnnnnnnnnn.yyk..",
      "nccnccnccnyyk...", "nnnnnnnnnyyk....", "nccnccncckyk....", "nnnnnnnnnkk.....",
      "................", "................", "................", "................",
      "................", "................", "................"}},
    // Save All Galleries: two grids of frames
    {{"....nnnnnnnnnn..", "....nccnccnccn..", "....nnnnnnnnnn..", "nnnnnnnnnnccnn..",
      "nccnccnccnnnnn..", "nnnnnnnnnn......", "nccnccnccn......", "nnnnnnnnnn......",
      "nccnccnccn......", "nnnnnnnnnn......", "................", "................",
      "................", "................", "................"}},
    // Insert Sprite: a film strip with a star
    {{"................", "..nnnnnnnnnn....", "..nwnwnwnwnn....", "..nnnnnnnnnn....",
      "..nccccyccnn....", "..ncccyyycnn....", "..nccyyyyynn....", "..ncccyyycnn....",
      "..ncccyc.ycn....", "..nnnnnnnnnn....", "..nwnwnwnwnn....", "..nnnnnnnnnn....",
      "................", "................", "................"}},
    // Insert Button: a raised button with a pointer
    {{"................", "................", ".wwwwwwwwwwwww..", ".wsssssssssssgk.",
      ".wsssssssssssgk.", ".wssssscsssssgk.", ".wssssscc.ssssgk", ".wssssscccsssgk.",
      ".wssssscccc.sgk.", ".ggggggcccccggk.", ".kkkkkkcccckkkk.", ".......cc.c.....",
      "...........c....", "................", "................"}},
};

static_assert(std::size(ms_standard) == HLXStandardPictureCount);
static_assert(std::size(ms_text) == HLXTextPictureCount);
static_assert(std::size(ms_tools) == HLXToolPictureCount);
static_assert(std::size(ms_commands) == HLXCommandPictureCount);
static_assert(MJUIIsWellFormedPictures(ms_standard, std::size(ms_standard)));
static_assert(MJUIIsWellFormedPictures(ms_text, std::size(ms_text)));
static_assert(MJUIIsWellFormedPictures(ms_tools, std::size(ms_tools)));
static_assert(MJUIIsWellFormedPictures(ms_commands, std::size(ms_commands)));

// The Organiser page's icon: a small tree on magenta.
MJBitmap MakePageIcon()
{
    return MJBitmapFromRows(
        {"mmmmmmmmmmmmmmmm", "mnnnnmmmmmmmmmmm", "mnccnmmmmmmmmmmm", "mnnnnmmmmmmmmmmm",
         "mmnmmmmmmmmmmmmm", "mmnmmnnnnmmmmmmm", "mmnnnnyynmmmmmmm", "mmnmmnnnnmmmmmmm",
         "mmnmmmmmmmmmmmmm", "mmnmmnnnnmmmmmmm", "mmnnnnyynmmmmmmm", "mmmmmnnnnmmmmmmm",
         "mmmmmmnmmmmmmmmm", "mmmmmmnnnnnmmmmm", "mmmmmmmnccnmmmmm", "mmmmmmmnnnnmmmmm"},
        {{'m', MJRGB(255, 0, 255)},
         {'n', MJRGB(0, 0, 128)},
         {'c', MJRGB(0, 160, 160)},
         {'y', MJRGB(255, 255, 0)}});
}
} // namespace

void HLXAddCommandPictures(const MJOSModule& module)
{
    MJAddBitmapResource(module, HLXBitmapStandardCommands,
                        MJUICommandStrip(ms_standard, std::size(ms_standard)));
    MJAddBitmapResource(module, HLXBitmapTextCommands,
                        MJUICommandStrip(ms_text, std::size(ms_text)));
    MJAddBitmapResource(module, HLXBitmapToolCommands,
                        MJUICommandStrip(ms_tools, std::size(ms_tools)));
    MJAddBitmapResource(module, HLXBitmapCommands,
                        MJUICommandStrip(ms_commands, std::size(ms_commands)));
    MJAddBitmapResource(module, HLXBitmapOptionsPage, MakePageIcon());
}
