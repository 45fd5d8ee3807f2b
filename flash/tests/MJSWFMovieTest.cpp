/*
 * Checks whole movies: scenes, frames, placements, sprites, scripts and exports are built, written
 * to memory or to a file, and read back as a list of tags whose order and bytes are compared. A
 * character's definition has to come before the first tag that refers to it, and ids are given out
 * per movie in that order. Many tests check refusals: a bad call on a frame leaves an error there
 * that fails the movie's write, while limits that depend on the version are checked at the write,
 * so changing the version can cure them. The last tests cover what is left on disk.
 */
#include "flash/MJSWFMovie.h"
#include "flash/MJSWFButton.h"
#include "flash/MJSWFFile.h"
#include "flash/MJSWFSprite.h"

#include "SWFTestReader.h"
#include "tools/testing/OndrelTestFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

using namespace MJFlash;

namespace
{
using Bytes = std::vector<uint8_t>;

// A character whose definition is a tag of code 2 holding only its id.
class TestCharacter : public MJSWFObject
{
public:
    // Asks the file for its id rather than keeping one, so the same character can have different
    // ids in different movies. The counter shows how often the definition was written.
    bool Write(MJSWFFile& file) override
    {
        MJSWFBitWriter body;
        body.WriteUI16(file.GetCharacterId(this));
        file.AddDefinitionTag(MJFTag(2, std::move(body.GetBytes())));
        ++writes;
        return true;
    }
    int writes = 0;
};

template <typename T> MJAutoInterface2<T> Make()
{
    return MJAutoInterface2<T>(new T());
}

SWFTest::Movie Write(MJSWFMovie& movie)
{
    Bytes bytes;
    // A failed write is reported with the movie's error text, but the reading below still runs on
    // whatever bytes came out.
    EXPECT_TRUE(movie.WriteMovie(bytes)) << static_cast<const char*>(movie.GetErrorText());
    return SWFTest::ReadMovie(bytes);
}

// The codes of the tags, for order checks.
std::vector<unsigned> Codes(const std::vector<SWFTest::Tag>& tags)
{
    std::vector<unsigned> codes;
    for (const auto& tag : tags)
        codes.push_back(tag.code);
    return codes;
}

unsigned U16(const SWFTest::Tag& tag, size_t at)
{
    // Little-endian: {1, 0} is 1. A body that is too short throws from at() instead of being read
    // past its end.
    return tag.body.at(at) | tag.body.at(at + 1) << 8;
}

struct Placement
{
    // Fields whose flag is not set keep these zeros, so a zero alone does not tell whether the
    // field was in the tag.
    unsigned flags = 0, depth = 0, id = 0, ratio = 0, clip = 0;
    SWFTest::BitReader::Matrix matrix;
    SWFTest::BitReader::CXForm cxform;
    std::string name;
};

// Reads the optional fields in the order the file holds them; each one present shifts the rest, so
// the order here cannot change. Clip actions, flag 0x80, come last and are left unread, and the
// tests look at them in the raw body.
Placement ReadPlacement(const SWFTest::Tag& tag)
{
    EXPECT_EQ(tag.code, 26u);
    SWFTest::BitReader r(tag.body);
    Placement p;
    p.flags = r.U8();
    p.depth = r.U16();
    if (p.flags & 0x02)
        p.id = r.U16();
    if (p.flags & 0x04)
        p.matrix = r.ReadMatrix();
    if (p.flags & 0x08)
        p.cxform = r.ReadCXForm(true);
    if (p.flags & 0x10)
        p.ratio = r.U16();
    if (p.flags & 0x20)
        p.name = r.String();
    if (p.flags & 0x40)
        p.clip = r.U16();
    return p;
}

} // namespace

TEST(MJSWFMovieTest, HeaderHoldsVersionSizeRateAndTheFramesOfAllScenes)
{
    MJSWFMovie movie("", 550, 400, 12, MJSWFColour(0x0000FF, 255));
    movie.SetVersion(6);
    movie.AddScene()->AddFrame();
    movie.GetScene(0)->AddFrame();
    MJSWFSequence* second = movie.AddScene();
    for (int i = 0; i < 3; ++i)
        second->AddFrame();
    Bytes bytes;
    ASSERT_TRUE(movie.WriteMovie(bytes));
    const auto m = SWFTest::ReadMovie(bytes);
    EXPECT_EQ(m.version, 6);
    EXPECT_EQ(m.length, bytes.size());
    // Sizes are in twips, 20 to a pixel: 550 gives 11000 and 400 gives 8000. The rate is 8.8 fixed
    // point, 12 being 0x0C00, and the frame count adds up the 2 and 3 frames of the scenes.
    EXPECT_EQ(m.x_max, 11000);
    EXPECT_EQ(m.y_max, 8000);
    EXPECT_EQ(m.rate, 12u << 8);
    EXPECT_EQ(m.frames, 5u);
    // Background, five frames, end: nothing marks where one scene ends and the next begins.
    EXPECT_EQ(Codes(m.tags), (std::vector<unsigned>{9, 1, 1, 1, 1, 1, 0}));
    // The colour word holds red in its low byte; the file writes red first.
    EXPECT_EQ(m.tags[0].body, (Bytes{0xFF, 0x00, 0x00}));
}

TEST(MJSWFMovieTest, FileAttributesComeFirstFromVersion8)
{
    MJSWFMovie movie("", 10, 10, 25, MJSWFColour());
    movie.SetVersion(8);
    movie.AddScene()->AddFrame();
    EXPECT_EQ(Codes(Write(movie).tags), (std::vector<unsigned>{69, 9, 1, 0}));
    // The same movie is written again for another version, so a write must not leave version 8
    // tags behind in it.
    movie.SetVersion(7);
    EXPECT_EQ(Codes(Write(movie).tags), (std::vector<unsigned>{9, 1, 0}));
}

TEST(MJSWFMovieTest, MovieSettingsOutOfRangeAreRefused)
{
    struct Case
    {
        int version, width, height, rate;
    };
    // Version and rate must each fit a byte, and version 2 is below what is accepted. 60000000
    // pixels would be 1200000000 twips, above the 1073741823 that a signed field of 31 bits can
    // hold.
    const Case cases[] = {{2, 10, 10, 12},       {256, 10, 10, 12}, {6, -1, 10, 12},
                          {6, 10, 60000000, 12}, {6, 10, 10, 256},  {6, 10, 10, -1}};
    for (const Case& c : cases)
    {
        MJSWFMovie movie("", c.width, c.height, c.rate, MJSWFColour());
        movie.SetVersion(c.version);
        Bytes bytes;
        EXPECT_FALSE(movie.WriteMovie(bytes));
        EXPECT_NE(movie.GetErrorText().GetLength(), 0u);
        EXPECT_TRUE(bytes.empty());
    }
}

TEST(MJSWFMovieTest, TooManyFramesAreRefused)
{
    MJSWFMovie movie("", 10, 10, 12, MJSWFColour());
    MJSWFSequence* scene = movie.AddScene();
    // One more than the 65535 that the 16-bit frame count can hold.
    for (int i = 0; i < 65536; ++i)
        scene->AddFrame();
    Bytes bytes;
    EXPECT_FALSE(movie.WriteMovie(bytes));
}

TEST(MJSWFMovieTest, DefinitionComesOnceBeforeTheFirstFrameThatPlacesIt)
{
    MJSWFMovie movie("", 10, 10, 12, MJSWFColour());
    MJSWFSequence* scene = movie.AddScene();
    scene->AddFrame();
    MJSWFFrame* second = scene->AddFrame();
    MJSWFFrame* third = scene->AddFrame();
    auto shape = Make<TestCharacter>();
    MJSWFTransformation m;
    m.SetTranslate(40, 60);
    // The two -1 values stand for no clip depth and no ratio.
    ASSERT_TRUE(second->PlaceObject(shape.Get(), 1, m, -1, -1, nullptr, {}));
    ASSERT_TRUE(third->PlaceObject(shape.Get(), 2, m, -1, -1, nullptr, {}));
    const auto tags = Write(movie).tags;
    // The first frame is empty, so the definition (2) waits until just before the placement in the
    // second; the third frame's placement reuses it without another one.
    EXPECT_EQ(Codes(tags), (std::vector<unsigned>{9, 1, 2, 26, 1, 26, 1, 0}));
    EXPECT_EQ(shape->writes, 1);
    EXPECT_EQ(U16(tags[2], 0), 1u);
    const Placement p = ReadPlacement(tags[3]);
    EXPECT_EQ(p.flags, 0x06u); // character and matrix; identity colours left out
    EXPECT_EQ(p.id, 1u);
    EXPECT_EQ(p.depth, 1u);
    EXPECT_EQ(p.matrix.tx, 40);
    EXPECT_EQ(p.matrix.ty, 60);
}

TEST(MJSWFMovieTest, CharactersOfASpriteAreDefinedBeforeIt)
{
    MJSWFMovie movie("", 10, 10, 12, MJSWFColour());
    MJSWFFrame* frame = movie.AddScene()->AddFrame();
    auto inner = Make<TestCharacter>();
    auto child = Make<MJSWFSprite>();
    auto outer = Make<MJSWFSprite>();
    ASSERT_TRUE(child->AddFrame()->PlaceObject(inner.Get(), 1, {}, -1, -1, nullptr, {}));
    ASSERT_TRUE(outer->AddFrame()->PlaceObject(child.Get(), 1, {}, -1, -1, "child", {}));
    outer->AddFrame()->RemoveObject(1);
    // The outer sprite alone is placed on the main timeline; the child and the inner character are
    // reached through it and defined innermost first, which gives the ids 1, 2 and 3.
    ASSERT_TRUE(frame->PlaceObject(outer.Get(), 3, {}, -1, -1, "outer", {}));
    const auto tags = Write(movie).tags;
    ASSERT_EQ(Codes(tags), (std::vector<unsigned>{9, 2, 39, 39, 26, 1, 0}));
    EXPECT_EQ(U16(tags[1], 0), 1u); // inner
    EXPECT_EQ(U16(tags[2], 0), 2u); // child
    EXPECT_EQ(U16(tags[3], 0), 3u); // outer
    EXPECT_EQ(U16(tags[3], 2), 2u); // two frames
    // A sprite body starts with its id and frame count, two bytes each, followed by tags of its
    // own.
    SWFTest::BitReader r(tags[3].body.data() + 4, tags[3].body.size() - 4);
    const auto inside = SWFTest::ReadTags(r, tags[3].body.size() - 4);
    // There are no definition tags here: a sprite's timeline may hold none, so they stand before
    // it.
    EXPECT_EQ(Codes(inside), (std::vector<unsigned>{26, 1, 28, 1, 0}));
    EXPECT_EQ(ReadPlacement(inside[0]).id, 2u);
    EXPECT_EQ(ReadPlacement(inside[0]).name, "child");
    EXPECT_EQ(ReadPlacement(tags[4]).id, 3u);
}

TEST(MJSWFMovieTest, CharacterIdsBelongToEachMovie)
{
    auto shared = Make<TestCharacter>();
    auto other = Make<TestCharacter>();
    MJSWFMovie first("", 10, 10, 12, MJSWFColour());
    MJSWFFrame* f = first.AddScene()->AddFrame();
    f->PlaceObject(other.Get(), 1, {}, -1, -1, nullptr, {});
    f->PlaceObject(shared.Get(), 2, {}, -1, -1, nullptr, {});
    MJSWFMovie second("", 10, 10, 12, MJSWFColour());
    second.AddScene()->AddFrame()->PlaceObject(shared.Get(), 1, {}, -1, -1, nullptr, {});
    const auto a = Write(first).tags;
    EXPECT_EQ(ReadPlacement(a[4]).id, 2u);
    shared->InitialiseForRewriting();
    const auto b = Write(second).tags;
    // In the first movie this character was 2 because another came before it; here it is alone and
    // gets 1.
    EXPECT_EQ(U16(b[1], 0), 1u);
    EXPECT_EQ(ReadPlacement(b[2]).id, 1u);
    EXPECT_EQ(shared->writes, 2);
}

TEST(MJSWFMovieTest, PlacementFlagsAndFieldsAsGiven)
{
    MJSWFMovie movie("", 10, 10, 12, MJSWFColour());
    movie.SetVersion(6);
    MJSWFSequence* scene = movie.AddScene();
    MJSWFFrame* frame = scene->AddFrame();
    auto shape = Make<TestCharacter>();
    MJSWFTransformation m;
    m.SetMatrix(2.0, 0.5, -0.25, 1.0, -20, 30);
    MJSWFColourTransformation c;
    c.SetScale(1, 1, 1, 0);
    // Replace, with matrix and colours, clip depth, ratio and name.
    ASSERT_TRUE(frame->AddPlacement(5 | 8 | 16, shape.Get(), 7, m, 9, 300, "n\xC3\xA9", c));
    // A change of the matrix only: no character, no colours.
    ASSERT_TRUE(frame->AddPlacement(4 | 8, shape.Get(), 7, m, -1, -1, "", c));
    // A change of colours only (as when hiding a named instance).
    ASSERT_TRUE(frame->AddPlacement(0x14, nullptr, 7, m, 0, -1, nullptr, c));
    const auto tags = Write(movie).tags;
    ASSERT_EQ(Codes(tags), (std::vector<unsigned>{9, 2, 26, 26, 26, 1, 0}));
    const Placement full = ReadPlacement(tags[2]);
    // The call's 1 place, 4 modify, 8 matrix and 16 colours are not the file's bits: here they
    // become 0x01 move, 0x02 character, 0x04 matrix and 0x08 colours, and ratio, name and clip
    // depth add 0x10, 0x20 and 0x40.
    EXPECT_EQ(full.flags, 0x7Fu);
    EXPECT_EQ(full.depth, 7u);
    EXPECT_EQ(full.id, 1u);
    // Matrix factors are 16.16 fixed point: 2.0 is 131072, 0.5 is 32768 and -0.25 is -16384.
    // Translations are whole numbers and pass unchanged.
    EXPECT_EQ(full.matrix.sx, 131072);
    EXPECT_EQ(full.matrix.r1, 32768);  // m01: x from y
    EXPECT_EQ(full.matrix.r0, -16384); // m10: y from x
    EXPECT_EQ(full.matrix.sy, 65536);
    EXPECT_EQ(full.matrix.tx, -20);
    EXPECT_EQ(full.cxform.mult[3], 0);
    EXPECT_EQ(full.ratio, 300u);
    EXPECT_EQ(full.name, "n\xC3\xA9");
    EXPECT_EQ(full.clip, 9u);
    // The shape is passed but not written, since the call lacks the place flag; 0x05 is move and
    // matrix.
    EXPECT_EQ(ReadPlacement(tags[3]).flags, 0x05u);
    // A matrix and a clip depth of 0 were passed, yet neither shows up: 0x09 is move and colours.
    EXPECT_EQ(ReadPlacement(tags[4]).flags, 0x09u);
}

TEST(MJSWFMovieTest, ValuesOutOfRangeAreRefusedAndFailTheWrite)
{
    auto shape = Make<TestCharacter>();
    struct Case
    {
        int flags, depth, clip, ratio;
        bool with_object;
    };
    // Depth, clip depth and ratio are 16-bit, and -1 means not given for the last two but is
    // refused as a depth. The final three cases have neither place nor modify, a place without an
    // object, and a flag bit, 32, that is not accepted along with place.
    const Case cases[] = {{1, 65536, -1, -1, true}, {1, -1, -1, -1, true}, {1, 1, 65536, -1, true},
                          {1, 1, -2, -1, true},     {1, 1, -1, -2, true},  {1, 1, -1, 65536, true},
                          {8, 1, -1, -1, true},     {1, 1, -1, -1, false}, {33, 1, -1, -1, true}};
    for (const Case& c : cases)
    {
        MJSWFMovie movie("", 10, 10, 12, MJSWFColour());
        MJSWFFrame* frame = movie.AddScene()->AddFrame();
        EXPECT_FALSE(frame->AddPlacement(c.flags, c.with_object ? shape.Get() : nullptr, c.depth,
                                         {}, c.clip, c.ratio, nullptr, {}));
        EXPECT_TRUE(frame->HasError());
        Bytes bytes;
        EXPECT_FALSE(movie.WriteMovie(bytes));
        // The movie reports the frame's own text, so a caller who ignored the result of the bad
        // call still learns of it at the write.
        EXPECT_EQ(movie.GetErrorText(), frame->GetError());
    }
    MJSWFMovie movie("", 10, 10, 12, MJSWFColour());
    MJSWFFrame* frame = movie.AddScene()->AddFrame();
    EXPECT_FALSE(frame->RemoveObject(70000));
    Bytes bytes;
    EXPECT_FALSE(movie.WriteMovie(bytes));
}

TEST(MJSWFMovieTest, TagsOfAFrameComeInCallOrderWithTheActionsLast)
{
    MJSWFMovie movie("", 10, 10, 12, MJSWFColour());
    movie.SetVersion(6);
    MJSWFFrame* frame = movie.AddScene()->AddFrame();
    auto shape = Make<TestCharacter>();
    // Appended before everything else, yet expected after the other tags of the frame.
    frame->GetFrameActionList()->Append(new MJFSimpleAction(MJFSimpleAction::kStop));
    frame->RemoveObject(3);
    frame->PlaceObject(shape.Get(), 3, {}, -1, -1, nullptr, {});
    frame->SetLabel("start");
    frame->AddExportAsset(shape.Get(), "asset");
    const auto tags = Write(movie).tags;
    ASSERT_EQ(Codes(tags), (std::vector<unsigned>{9, 2, 28, 26, 43, 56, 12, 1, 0}));
    EXPECT_EQ(U16(tags[2], 0), 3u);
    EXPECT_EQ(tags[4].body, (Bytes{'s', 't', 'a', 'r', 't', 0}));
    EXPECT_EQ(tags[5].body, (Bytes{1, 0, 1, 0, 'a', 's', 's', 'e', 't', 0}));
    EXPECT_EQ(tags[6].body, (Bytes{0x07, 0x00}));
}

TEST(MJSWFMovieTest, AFrameOfManyItemsWritesThemInCallOrder)
{
    // Enough items that the frame holds them in several blocks; the label is
    // renamed and a clip event handler added after the blocks have filled.
    MJSWFMovie movie("", 10, 10, 12, MJSWFColour());
    movie.SetVersion(6);
    MJSWFFrame* frame = movie.AddScene()->AddFrame();
    auto shape = Make<TestCharacter>();
    auto sprite = Make<MJSWFSprite>();
    ASSERT_TRUE(frame->PlaceObject(sprite.Get(), 1, {}, -1, -1, "s", {}));
    frame->SetLabel("first");
    MJSWFColourTransformation bright;
    bright.SetScale(100.0, 1.0, 1.0, 1.0); // past what the file holds
    std::vector<unsigned> expected{9, 39, 2, 26, 43};
    for (int i = 0; i < 300; ++i)
    {
        if (i % 7 == 0)
        {
            ASSERT_TRUE(frame->RemoveObject(2 + i));
            expected.push_back(28);
        }
        // Every fifth placement carries colours. The ratio is i and the depth 2 + i, which lets
        // the loop at the end tell that none was lost or moved.
        ASSERT_TRUE(frame->AddPlacement(i % 5 == 0 ? 1 | 8 | 16 : 1 | 8, shape.Get(), 2 + i, {}, -1,
                                        i, nullptr, bright));
        expected.push_back(26);
    }
    frame->SetLabel("renamed");
    MJFActionList* actions = frame->AddEventHandler(sprite.Get(), 1, 2, 0);
    ASSERT_NE(actions, nullptr);
    actions->Append(new MJFSimpleAction(MJFSimpleAction::kStop));
    // The new label and the handler add no tags of their own: the label keeps its first place and
    // the handler goes into the sprite's placement.
    expected.insert(expected.end(), {1, 0});
    const auto tags = Write(movie).tags;
    ASSERT_EQ(Codes(tags), expected);
    EXPECT_EQ(tags[3].body[0] & 0x80, 0x80); // the sprite's placement holds the handler
    EXPECT_EQ(tags[4].body, (Bytes{'r', 'e', 'n', 'a', 'm', 'e', 'd', 0}));
    int ratio = 0;
    for (size_t t = 5; t + 2 < tags.size(); ++t)
    {
        if (tags[t].code != 26)
            continue;
        const Placement p = ReadPlacement(tags[t]);
        EXPECT_EQ(p.depth, static_cast<unsigned>(2 + ratio));
        EXPECT_EQ(p.ratio, static_cast<unsigned>(ratio));
        // 100.0 in 8.8 fixed point would be 25600, so it is cut to 16383, the largest signed
        // 15-bit value.
        if (ratio % 5 == 0)
            EXPECT_EQ(p.cxform.mult[0], 16383);
        else
            EXPECT_EQ(p.flags & 0x08, 0u);
        ++ratio;
    }
    EXPECT_EQ(ratio, 300);
}

TEST(MJSWFMovieTest, EncodedColourValuesBeyondFifteenBitsAreWrittenAtTheBound)
{
    // Callers may pass encodings of their own; each value is clamped on its
    // own, whatever its neighbours hold.
    MJSWFMovie movie("", 10, 10, 12, MJSWFColour());
    MJSWFFrame* frame = movie.AddScene()->AddFrame();
    auto shape = Make<TestCharacter>();
    MJFlash::MJSWFEncodedColourTransformation cxform;
    const int32_t mult[4] = {100000, -100000, 16384, -16385};
    const int32_t add[4] = {-16384, 16383, std::numeric_limits<int32_t>::max(),
                            std::numeric_limits<int32_t>::min()};
    std::copy(std::begin(mult), std::end(mult), cxform.mult);
    std::copy(std::begin(add), std::end(add), cxform.add);
    ASSERT_TRUE(frame->AddEncodedPlacement(1 | 16, shape.Get(), 1, {}, -1, -1, nullptr, cxform));
    const auto tags = Write(movie).tags;
    const auto place =
        std::find_if(tags.begin(), tags.end(), [](const auto& tag) { return tag.code == 26; });
    ASSERT_NE(place, tags.end());
    const Placement p = ReadPlacement(*place);
    // The range is -16384 to 16383; the third and fourth multipliers were just one step outside
    // it.
    const int32_t clamped_mult[4] = {16383, -16384, 16383, -16384};
    const int32_t clamped_add[4] = {-16384, 16383, 16383, -16384};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(p.cxform.mult[i], clamped_mult[i]) << i;
        EXPECT_EQ(p.cxform.add[i], clamped_add[i]) << i;
    }
}

TEST(MJSWFMovieTest, EmptyLabelAndEmptyActionListWriteNothing)
{
    MJSWFMovie movie("", 10, 10, 12, MJSWFColour());
    MJSWFFrame* frame = movie.AddScene()->AddFrame();
    frame->SetSimpleMode();
    frame->SetLabel("");
    // With nothing appended to the list, no action tag is due.
    frame->GetFrameActionList();
    EXPECT_EQ(Codes(Write(movie).tags), (std::vector<unsigned>{9, 1, 0}));
    frame->SetLabel("a");
    // An empty label also takes back one set earlier.
    frame->SetLabel("");
    EXPECT_EQ(Codes(Write(movie).tags), (std::vector<unsigned>{9, 1, 0}));
}

TEST(MJSWFMovieTest, ExportsNeedVersion5AndLeaveSpritesForTheMainTimeline)
{
    auto shape = Make<TestCharacter>();
    auto sprite = Make<MJSWFSprite>();
    ASSERT_TRUE(sprite->AddFrame()->AddExportAsset(shape.Get(), "x"));
    MJSWFMovie movie("", 10, 10, 12, MJSWFColour());
    movie.SetVersion(5);
    movie.AddScene()->AddFrame()->PlaceObject(sprite.Get(), 1, {}, -1, -1, nullptr, {});
    const auto tags = Write(movie).tags;
    // The export was added inside the sprite, but its tag (56) appears on the main timeline after
    // the sprite, and the exported shape is defined although nothing places it.
    ASSERT_EQ(Codes(tags), (std::vector<unsigned>{9, 2, 39, 56, 26, 1, 0}));
    // The reader made here lives until the whole expression ends, long enough for ReadTags to
    // return its list. The 4 skips the sprite's id and frame count.
    EXPECT_EQ(Codes(SWFTest::ReadTags(*std::make_unique<SWFTest::BitReader>(
                                          tags[2].body.data() + 4, tags[2].body.size() - 4),
                                      tags[2].body.size() - 4)),
              (std::vector<unsigned>{1, 0}));
    movie.SetVersion(4);
    Bytes bytes;
    EXPECT_FALSE(movie.WriteMovie(bytes));
}

TEST(MJSWFMovieTest, ClipEventFlagsAre16BitsInVersion5And32From6)
{
    for (int version : {5, 6})
    {
        auto sprite = Make<MJSWFSprite>();
        MJSWFMovie movie("", 10, 10, 12, MJSWFColour());
        movie.SetVersion(version);
        MJSWFFrame* frame = movie.AddScene()->AddFrame();
        frame->PlaceObject(sprite.Get(), 12321, {}, -1, -1, "_s", {});
        MJFActionList* actions = frame->AddEventHandler(sprite.Get(), 12321, 2, 0);
        ASSERT_NE(actions, nullptr);
        actions->Append(new MJFSimpleAction(MJFSimpleAction::kStop));
        const auto tags = Write(movie).tags;
        const SWFTest::Tag& place = tags.at(2);
        ASSERT_EQ(place.code, 26u);
        EXPECT_EQ(place.body[0], 0xA6);      // clip actions, name, matrix, character
        // The identity matrix takes 7 bits, padded to one byte, and the name counts its
        // terminating zero.
        const size_t at = 1 + 2 + 2 + 1 + 3; // flags, depth, id, matrix, "_s"
        // Two reserved bytes, the flags of all events, then one record: its event flags, a 4-byte
        // length, the stop action with its end byte; an empty flags field finishes the list. The
        // three flag fields grow from 2 to 4 bytes, so 14 bytes become 20.
        Bytes expected =
            version == 5 ? Bytes{0, 0, 2, 0, 2, 0, 2, 0, 0, 0, 0x07, 0x00, 0, 0}
                         : Bytes{0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 0x07, 0x00, 0, 0, 0, 0};
        EXPECT_EQ(Bytes(place.body.begin() + at, place.body.end()), expected) << version;
    }
}

TEST(MJSWFMovieTest, KeyPressEventCarriesItsKeyCodeBeforeTheActions)
{
    auto sprite = Make<MJSWFSprite>();
    MJSWFMovie movie("", 10, 10, 12, MJSWFColour());
    movie.SetVersion(6);
    MJSWFFrame* frame = movie.AddScene()->AddFrame();
    frame->PlaceObject(sprite.Get(), 1, {}, -1, -1, nullptr, {});
    frame->AddEventHandler(sprite.Get(), 1, 0x20000, 65)
        ->Append(new MJFSimpleAction(MJFSimpleAction::kStop));
    const auto tags = Write(movie).tags;
    const SWFTest::Tag& place = tags.at(2);
    const size_t at = 1 + 2 + 2 + 1; // flags, depth, id, matrix
    // The record's length is 3, since it counts the key byte 65 as well as the two action bytes.
    // The event 0x20000 shows as 0, 0, 2, 0 because the low byte comes first.
    EXPECT_EQ(Bytes(place.body.begin() + at, place.body.end()),
              (Bytes{0, 0, 0, 0, 2, 0, 0, 0, 2, 0, 3, 0, 0, 0, 65, 0x07, 0x00, 0, 0, 0, 0}));

    // A key code out of its byte, or no event, is refused.
    EXPECT_EQ(frame->AddEventHandler(sprite.Get(), 1, 0x20000, 256), nullptr);
    EXPECT_EQ(frame->AddEventHandler(sprite.Get(), 1, 0, 0), nullptr);
    // The two refusals above stay in the frame, so the movie that was written a moment ago can no
    // longer be.
    Bytes bytes;
    EXPECT_FALSE(movie.WriteMovie(bytes));
}

TEST(MJSWFMovieTest, ClipEventScriptsAreCompiledForTheMoviesVersion)
{
    auto sprite = Make<MJSWFSprite>();
    MJSWFMovie movie("", 10, 10, 12, MJSWFColour());
    movie.SetVersion(6);
    MJSWFFrame* frame = movie.AddScene()->AddFrame();
    frame->PlaceObject(sprite.Get(), 12321, {}, -1, -1, "_s", {});
    // The script text takes the place of an action list built by hand, and has to give the same
    // bytes as the version 6 case of the test on 16 and 32 bit flags.
    ASSERT_TRUE(frame->AddEventHander(sprite.Get(), 12321, 2, "stop();", 6, 0));
    const auto tags = Write(movie).tags;
    const SWFTest::Tag& place = tags.at(2);
    const size_t at = 1 + 2 + 2 + 1 + 3; // flags, depth, id, matrix, "_s"
    EXPECT_EQ(Bytes(place.body.begin() + at, place.body.end()),
              (Bytes{0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 0x07, 0x00, 0, 0, 0, 0}));

    // A script that does not compile attaches nothing and fails the write
    // with the compiler's message.
    EXPECT_FALSE(frame->AddEventHander(sprite.Get(), 12321, 2, "stop(;", 6, 0));
    EXPECT_NE(frame->GetError().Find("compile"), -1);
    Bytes bytes;
    EXPECT_FALSE(movie.WriteMovie(bytes));
}

TEST(MJSWFMovieTest, ClipEventsThatCannotBeWrittenFailTheWrite)
{
    auto sprite = Make<MJSWFSprite>();
    MJSWFMovie movie("", 10, 10, 12, MJSWFColour());
    movie.SetVersion(5);
    MJSWFFrame* frame = movie.AddScene()->AddFrame();
    frame->PlaceObject(sprite.Get(), 1, {}, -1, -1, nullptr, {});
    // The handler is accepted while the version is 5, since the version may still change; the
    // write decides.
    ASSERT_NE(frame->AddEventHandler(sprite.Get(), 1, 0x40000, 0), nullptr);
    Bytes bytes;
    EXPECT_FALSE(movie.WriteMovie(bytes)); // an event of version 6 on
    movie.SetVersion(6);
    EXPECT_TRUE(movie.WriteMovie(bytes));
    // No such placement in the frame.
    EXPECT_EQ(frame->AddEventHandler(sprite.Get(), 2, 2, 0), nullptr);
    // Unlike the version, this is not put right by a setting: the failed call leaves its error in
    // the frame.
    EXPECT_FALSE(movie.WriteMovie(bytes));
}

TEST(MJSWFMovieTest, NamesAndLabelsTheVersionCannotHoldFailTheWrite)
{
    auto shape = Make<TestCharacter>();
    MJSWFMovie movie("", 10, 10, 12, MJSWFColour());
    movie.SetVersion(5);
    MJSWFFrame* frame = movie.AddScene()->AddFrame();
    frame->PlaceObject(shape.Get(), 1, {}, -1, -1, "\xC4\x81", {});
    Bytes bytes;
    // The name is U+0101, which the code page of version 5 does not have but the UTF-8 of version
    // 6 does.
    EXPECT_FALSE(movie.WriteMovie(bytes));
    movie.SetVersion(6);
    EXPECT_TRUE(movie.WriteMovie(bytes));
}

TEST(MJSWFMovieTest, ACharacterThatNeedsItselfIsRefused)
{
    // As a sprite placing itself would; a plain character avoids the
    // reference cycle such a sprite makes.
    class SelfDependent : public TestCharacter
    {
    public:
        void CollectDependencies(std::vector<MJSWFEntity*>& dependencies) const override
        {
            // The method is const but the list takes plain pointers, hence the cast.
            dependencies.push_back(const_cast<SelfDependent*>(this));
        }
    };
    auto looped = Make<SelfDependent>();
    MJSWFMovie movie("", 10, 10, 12, MJSWFColour());
    movie.AddScene()->AddFrame()->PlaceObject(looped.Get(), 1, {}, -1, -1, nullptr, {});
    Bytes bytes;
    EXPECT_FALSE(movie.WriteMovie(bytes));
    // The loop is found before the definition is written, not after.
    EXPECT_EQ(looped->writes, 0);
}

TEST(MJSWFMovieTest, ASpriteThatWouldContainItselfIsRefusedAndFreed)
{
    // Directly, through another sprite, through a button, as an export or
    // as the target of init actions: the frame refuses it and holds no
    // reference, so the sprites are freed with their last outside reference.
    auto a = Make<MJSWFSprite>();
    auto b = Make<MJSWFSprite>();
    auto button = Make<MJSWFButton>();
    MJSWFFrame* inA = a->AddFrame();
    MJSWFFrame* inB = b->AddFrame();
    EXPECT_FALSE(inA->PlaceObject(a.Get(), 1, {}, -1, -1, nullptr, {}));
    EXPECT_TRUE(inA->HasError());
    EXPECT_TRUE(inA->PlaceObject(b.Get(), 1, {}, -1, -1, nullptr, {}));
    EXPECT_FALSE(inB->PlaceObject(a.Get(), 1, {}, -1, -1, nullptr, {}));
    EXPECT_FALSE(inB->AddExportAsset(a.Get(), "a"));
    EXPECT_EQ(inB->AddInitActions(a.Get(), 0), nullptr);
    EXPECT_TRUE(button->AddObject(8, b.Get(), 1, {}, {}));
    // The button already holds b, so placing it in b would close a ring through it.
    EXPECT_FALSE(inB->PlaceObject(button.Get(), 2, {}, -1, -1, nullptr, {}));
    auto c = Make<MJSWFSprite>();
    EXPECT_TRUE(c->AddFrame()->PlaceObject(button.Get(), 1, {}, -1, -1, nullptr, {}));
    auto other = Make<MJSWFButton>();
    // This button is empty and may go into b; from then on it is the button's AddObject that has
    // to refuse b.
    EXPECT_TRUE(inB->PlaceObject(other.Get(), 3, {}, -1, -1, nullptr, {}));
    EXPECT_FALSE(other->AddObject(8, b.Get(), 1, {}, {}));
    // The one reference to a is the test's own, so none of the refused calls kept one.
    EXPECT_EQ(a->MJReferenceClassCount(), 1);
    EXPECT_EQ(b->MJReferenceClassCount(), 3); // a's frame and the button

    MJSWFMovie movie("", 10, 10, 12, MJSWFColour());
    movie.AddScene()->AddFrame()->PlaceObject(a.Get(), 1, {}, -1, -1, nullptr, {});
    Bytes bytes;
    // Placing a here closes no ring; the write fails on the errors left in the sprites' frames.
    EXPECT_FALSE(movie.WriteMovie(bytes));
}

TEST(MJSWFMovieTest, InitActionsNeedVersion6AndTheirSpriteFirst)
{
    auto sprite = Make<MJSWFSprite>();
    MJSWFMovie movie("", 10, 10, 12, MJSWFColour());
    movie.SetVersion(6);
    MJSWFFrame* frame = movie.AddScene()->AddFrame();
    MJFActionList* init = frame->AddInitActions(sprite.Get(), 0);
    ASSERT_NE(init, nullptr);
    init->Append(new MJFSimpleAction(MJFSimpleAction::kPlay));
    const auto tags = Write(movie).tags;
    // The sprite is placed nowhere, yet it is defined, because the init actions refer to it.
    ASSERT_EQ(Codes(tags), (std::vector<unsigned>{9, 39, 59, 1, 0}));
    EXPECT_EQ(tags[2].body, (Bytes{1, 0, 0x06, 0x00}));
    movie.SetVersion(5);
    Bytes bytes;
    EXPECT_FALSE(movie.WriteMovie(bytes));
}

TEST(MJSWFMovieTest, WriteMovieFileWritesTheFileOrReportsWhyNot)
{
    OndrelTestFolder folder;
    const std::string path = folder.Join("movie.swf");
    MJSWFMovie movie(path.c_str(), 10, 10, 12, MJSWFColour());
    movie.AddScene()->AddFrame();
    ASSERT_TRUE(movie.WriteMovieFile());
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    const Bytes written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Bytes expected;
    ASSERT_TRUE(movie.WriteMovie(expected));
    EXPECT_EQ(written, expected);
    // Nothing else is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.GetPath()),
                            std::filesystem::directory_iterator()),
              1);

    // The folder is not created for the file, so the write has to fail and say so.
    movie.SetFileName(folder.Join("missing/movie.swf").c_str());
    EXPECT_FALSE(movie.WriteMovieFile());
    EXPECT_NE(movie.GetErrorText().GetLength(), 0u);
    movie.SetFileName("");
    EXPECT_FALSE(movie.WriteMovieFile());
}

TEST(MJSWFMovieTest, AFailedWriteLeavesTheEarlierFile)
{
    OndrelTestFolder folder;
    const std::string path = folder.Join("movie.swf");
    {
        // The inner block closes the stream, so the old text is on disk before the movie is
        // written.
        std::ofstream out(path);
        out << "earlier";
    }
    MJSWFMovie movie(path.c_str(), 10, 10, 12, MJSWFColour());
    movie.AddScene()->AddFrame()->RemoveObject(-5);
    EXPECT_FALSE(movie.WriteMovieFile());
    std::ifstream in(path);
    std::string text;
    in >> text;
    EXPECT_EQ(text, "earlier");
}

// A movie of megabytes goes to its file in pieces, its length filled
// in at the end; the file holds exactly the bytes written in memory, short
// and long placement tags alike.
TEST(MJSWFMovieTest, ALongMovieWrittenInPiecesIsTheMovieWrittenInMemory)
{
    OndrelTestFolder folder;
    const std::string path = folder.Join("long.swf");
    MJSWFMovie movie(path.c_str(), 800, 600, 25, MJSWFColour());
    auto character = Make<TestCharacter>();
    MJSWFSequence* scene = movie.AddScene();
    const std::string long_name(70, 'n'); // a placement body of 63 bytes and more
    for (int f = 0; f < 1200; ++f)
    {
        MJSWFFrame* frame = scene->AddFrame();
        for (int p = 0; p < 60; ++p)
        {
            MJSWFTransformation m;
            // Angles and shifts that change with f and p give matrices of varying bit width, so
            // the tag bodies differ in length.
            m.SetRotate(0.01 * f + p);
            MJSWFTransformation shift;
            shift.SetTranslate(20.0 * p + f, 15.0 * p - f);
            m.AppendTransform(shift);
            // Nine of the 60 placements in a frame get the long name. From 63 bytes on a tag needs
            // the long header with a 4-byte length, while the others have the short one of 2
            // bytes.
            const char* name = p % 7 == 0 ? long_name.c_str() : nullptr;
            if (f == 0)
                frame->PlaceObject(character.Get(), p + 1, m, -1, -1, name, {});
            else
                frame->AddPlacement(MJSWFFrame::kPlaceModify | MJSWFFrame::kPlaceMatrix, nullptr,
                                    p + 1, m, -1, -1, name, {});
        }
        frame->SetLabel(f % 10 == 0 ? "label" : nullptr);
    }
    ASSERT_TRUE(movie.WriteMovieFile()) << static_cast<const char*>(movie.GetErrorText());
    Bytes expected;
    ASSERT_TRUE(movie.WriteMovie(expected));
    ASSERT_GT(expected.size(), 2u << 20); // more than one piece
    std::ifstream in(path, std::ios::binary);
    const Bytes written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Compared as a bool, so a mismatch does not print megabytes of bytes.
    EXPECT_TRUE(written == expected);
    EXPECT_EQ(SWFTest::ReadMovie(written).frames, 1200u);

    // A failure after the first pieces went out leaves the earlier file and
    // no piece of the new one.
    scene->AddFrame()->RemoveObject(-1);
    EXPECT_FALSE(movie.WriteMovieFile());
    std::ifstream again(path, std::ios::binary);
    EXPECT_TRUE(Bytes((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>()) ==
                expected);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.GetPath()),
                            std::filesystem::directory_iterator()),
              1);
}
