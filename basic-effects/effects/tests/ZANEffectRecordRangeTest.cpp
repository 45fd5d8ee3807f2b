// The settings records of the tweens, transitions and text effects read from
// a file that holds values no panel can give: each such value becomes its
// default with one line in the load's report, angles turn modulo 360, a
// damaged part of a record gives that part's defaults, and reading goes on.
#include "basic-effects/effects/ZANTextCombinationEffect.h"
#include "basic-effects/effects/ZANTextExplodeEffect.h"
#include "basic-effects/effects/ZANTextJiggleEffect.h"
#include "basic-effects/effects/ZANTextRainbowEffect.h"
#include "basic-effects/effects/ZANTextTransitionEffect.h"
#include "basic-effects/effects/ZANTextTweenEffect.h"
#include "basic-effects/effects/ZANTextWaveEffect.h"
#include "basic-effects/effects/ZANTransitionFadeEffect.h"
#include "basic-effects/effects/ZANTransitionRevealEffect.h"
#include "basic-effects/effects/ZANTransitionShapeEffect.h"
#include "basic-effects/effects/ZANTweenCurveEffect.h"
#include "basic-effects/effects/ZANTweenEffect.h"
#include "basic-effects/effects/ZANTweenRollEffect.h"
#include "basic-effects/effects/tests/ZANRecordReadBack.h"

#include <climits>
#include <limits>
#include <string>

namespace
{
using Settings = ZANEffectTweenSettings;
using Rotate = MJGeometry::MJSimpleTransformation;
// NaN compares false with both ends of a range, so a check written as "below the least or above
// the greatest" lets it through. The turns of the curve tween need it as a case of its own.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Infinity = std::numeric_limits<double>::infinity();

// A value of a record reached through its setter and getter.
template <typename Record, typename Set, typename Get, typename T>
ZANRangeCase<Record> OutOfRangeBy(const char* setting, Set set, Get get, T value)
{
    // Both functions capture by copy, because the case is run after this call has returned. The
    // expected value comes from a default record rather than a literal, so a changed default needs
    // no edit here. Only the one setting is compared.
    return {setting, [=](Record& record) { set(record, value); },
            [=](const Record& read, const Record& defaults)
            { EXPECT_EQ(get(read), get(defaults)); }};
}

// The tween settings' values no panel can give, in a record whose settings
// are reached by settings.
template <typename Record, typename Part>
std::vector<ZANRangeCase<Record>> TweenSettingsCases(Part settings)
{
    // The cast stores numbers that name no enumerator, as a file can hold them.
    auto centre = [=](Record& r, int mode)
    { settings(r).SetCentreMode(static_cast<Settings::CentreMode>(mode)); };
    // The accessor takes a record that can be changed, since the setters use it too. The const is
    // cast away only to call a getter, so the record stays as it was.
    auto getCentre = [=](const Record& r)
    { return settings(const_cast<Record&>(r)).GetCentreMode(); };
    // The setter takes both coordinates at once, so the vertical one is read first and put back.
    // Only the horizontal offset is then out of range, and a case damages a single setting.
    auto offsetX = [=](Record& r, int x)
    { settings(r).SetCentreOffset(MJDrawPoint(x, settings(r).GetCentreOffset().y)); };
    auto getX = [=](const Record& r)
    { return settings(const_cast<Record&>(r)).GetCentreOffset().x; };
    auto offsetY = [=](Record& r, int y)
    { settings(r).SetCentreOffset(MJDrawPoint(settings(r).GetCentreOffset().x, y)); };
    auto getY = [=](const Record& r)
    { return settings(const_cast<Record&>(r)).GetCentreOffset().y; };
    auto rotate = [=](Record& r, int mode)
    { settings(r).SetRotateMode(static_cast<Rotate::TweenRotateMode>(mode)); };
    auto getRotate = [=](const Record& r)
    { return settings(const_cast<Record&>(r)).GetRotateMode(); };
    // Each case damages one setting of an otherwise untouched record. For the centre, 0x30 is 0x10
    // with 0x20, 0xC0 is 0x40 with 0x80, and 0x101 is 0x100 with 0x01. The -1 has every bit set,
    // so a test that only asks whether some known bit is present would accept it.
    return {
        // Both horizontal bits, both vertical bits, a bit beside the origin's.
        OutOfRangeBy<Record>("centre", centre, getCentre, 0x30),
        OutOfRangeBy<Record>("centre", centre, getCentre, 0xC0),
        OutOfRangeBy<Record>("centre", centre, getCentre, 0x101),
        OutOfRangeBy<Record>("centre", centre, getCentre, -1),
        OutOfRangeBy<Record>("horizontal offset", offsetX, getX, 20001),
        OutOfRangeBy<Record>("vertical offset", offsetY, getY, INT_MIN),
        // The direct interpolation is no choice of the panel.
        OutOfRangeBy<Record>("rotation direction", rotate, getRotate, 0),
        OutOfRangeBy<Record>("rotation direction", rotate, getRotate, 5),
    };
}

// With Seed77 this marks a setting that must outlive the damage to another one. A reader that gave
// up and returned a whole default record would not answer 77. It works for any record with a seed
// member, so the seed must not be the setting under test.
template <typename Record> bool SeedIs77(const Record& r)
{
    return r.m_seed == 77;
}
template <typename Record> void Seed77(Record& r)
{
    r.m_seed = 77;
}
} // namespace

// The explode record serves as the carrier for the part that the text block effects share:
// overlap, seed and block settings. The spread is the mark because it belongs to the effect's own
// values, which are stored after that part. Finding 60 there shows that a bad shared value did not
// stop or shift the reading.
TEST(ZANEffectRecordRange, TheTextBlockPartOfARecord)
{
    using P = ZANTextExplodeEffectProperties;
    // The overlap is pulled to the nearer end instead of taking its default, so the expected value
    // is given by hand and the default record is ignored. A stored 150 must be read as 100, and
    // INT_MIN as 0.
    auto overlap = [](int stored, int used)
    {
        return ZANRangeCase<P>{"overlap", [=](P& p) { p.m_overlap = stored; },
                               [=](const P& read, const P&) { EXPECT_EQ(read.m_overlap, used); }};
    };
    ZANCheckRanges<P>(
        "Text/Explode", [](P& p) { p.m_spread = 60; }, [](const P& p) { return p.m_spread == 60; },
        {
            // Beyond either end the overlap is taken as that end.
            overlap(150, 100),
            overlap(INT_MIN, 0),
            ZANOutOfRange<P>(
                "seed", [](P& p) -> int& { return p.m_seed; }, 0),
            ZANOutOfRange<P>(
                "seed", [](P& p) -> int& { return p.m_seed; }, -3),
            ZANOutOfRange<P>(
                "seed", [](P& p) -> int& { return p.m_seed; }, 1000001),
            ZANOutOfRange<P>(
                "division", [](P& p) -> unsigned& { return p.m_blockSettings.m_division; }, 3u),
            ZANOutOfRange<P>(
                "order", [](P& p) -> unsigned& { return p.m_blockSettings.m_flags; }, 3u),
            ZANOutOfRange<P>(
                "order", [](P& p) -> unsigned& { return p.m_blockSettings.m_flags; }, 0x20u),
            ZANOutOfRange<P>(
                "factor", [](P& p) -> int& { return p.m_blockSettings.m_factor; }, 0),
            ZANOutOfRange<P>(
                "factor", [](P& p) -> int& { return p.m_blockSettings.m_factor; }, 101),
        });
}

// These are the values each effect stores after the shared part. The seed lies in the shared part
// and no case here damages it, so it can be the mark for all four records.
TEST(ZANEffectRecordRange, EachTextBlockEffectsOwnValues)
{
    {
        using P = ZANTextExplodeEffectProperties;
        // The accessor returns a reference, so one function serves for writing the bad value and
        // for reading the result. Its type must match the field exactly: the flags are unsigned
        // here but int in the jiggle, transition and tween records.
        auto flags = [](P& p) -> unsigned& { return p.m_flags; };
        ZANCheckRanges<P>("Text/Explode", Seed77<P>, SeedIs77<P>,
                          {
                              ZANOutOfRange<P>("direction and mode", flags, 0x02u),
                              ZANOutOfRange<P>("direction and mode", flags, 0x40u),
                              ZANOutOfRange<P>("direction and mode", flags, 0x1000u),
                              ZANOutOfRange<P>(
                                  "spread", [](P& p) -> int& { return p.m_spread; }, 101),
                              ZANOutOfRange<P>(
                                  "spread", [](P& p) -> int& { return p.m_spread; }, -1),
                              ZANOutOfRange<P>(
                                  "swirl", [](P& p) -> int& { return p.m_swirl; }, -101),
                              ZANOutOfRange<P>(
                                  "spin", [](P& p) -> int& { return p.m_spin; }, INT_MIN),
                              ZANOutOfRange<P>(
                                  "randomness", [](P& p) -> int& { return p.m_randomness; }, 101),
                          });
    }
    {
        using P = ZANTextJiggleEffectProperties;
        ZANCheckRanges<P>("Text/Jiggle", Seed77<P>, SeedIs77<P>,
                          {
                              ZANOutOfRange<P>(
                                  "jiggle text by", [](P& p) -> int& { return p.m_flags; }, 0x20),
                              ZANOutOfRange<P>(
                                  "size", [](P& p) -> int& { return p.m_size; }, 101),
                              ZANOutOfRange<P>(
                                  "size", [](P& p) -> int& { return p.m_size; }, -1),
                              ZANOutOfRange<P>(
                                  "speed", [](P& p) -> int& { return p.m_speed; }, 1000),
                          });
    }
    {
        using P = ZANTextTransitionEffectProperties;
        auto flags = [](P& p) -> int& { return p.m_flags; };
        // The last case adds the bit 0x100 to a named type. A check that masks out the type and
        // looks at nothing else would miss it.
        ZANCheckRanges<P>("Text/Transition", Seed77<P>, SeedIs77<P>,
                          {
                              ZANOutOfRange<P>("direction and type", flags, 7),
                              ZANOutOfRange<P>("direction and type", flags, 0x40),
                              ZANOutOfRange<P>("direction and type", flags, 0x100 | P::Spin),
                          });
    }
    {
        using P = ZANTextTweenEffectProperties;
        // The settings are a member of this record, so the accessor reaches into it. The shared
        // tween cases come first, and the record's own case is added behind them.
        std::vector<ZANRangeCase<P>> cases =
            TweenSettingsCases<P>([](P& p) -> Settings& { return p.m_settings; });
        // The field is an int, so a file can hold 2 in it. A stored 0 is kept, as the test of the
        // damaged block settings shows.
        cases.push_back(ZANOutOfRange<P>(
            "transform blocks", [](P& p) -> int& { return p.m_transformBlocks; }, 2));
        ZANCheckRanges<P>("Text/Tween", Seed77<P>, SeedIs77<P>, cases);
    }
}

TEST(ZANEffectRecordRange, TheOtherTextEffects)
{
    {
        using P = ZANTextCombinationEffectProperties;
        auto flags = [](P& p) -> int& { return p.m_flags; };
        // The seed is itself under test here, so the start string is the mark. It is turned into a
        // std::string so that the text is compared and not a pointer.
        ZANCheckRanges<P>(
            "Text/Combination", [](P& p) { p.m_startString = "go"; },
            [](const P& p)
            { return std::string(static_cast<const char*>(p.m_startString)) == "go"; },
            {
                // Both order bits: no radio button.
                ZANOutOfRange<P>("characters and order", flags, int(P::OrderMask)),
                ZANOutOfRange<P>("characters and order", flags, 0x80 | P::Digits),
                ZANOutOfRange<P>(
                    "seed", [](P& p) -> int& { return p.m_seed; }, 0),
                ZANOutOfRange<P>(
                    "seed", [](P& p) -> int& { return p.m_seed; }, INT_MAX),
                ZANOutOfRange<P>(
                    "letter delay", [](P& p) -> int& { return p.m_letterDelay; }, 0),
                ZANOutOfRange<P>(
                    "letter delay", [](P& p) -> int& { return p.m_letterDelay; }, 101),
            });
    }
    {
        using P = ZANTextWaveEffectProperties;
        auto flags = [](P& p) -> int& { return p.m_flags; };
        // The wave is checked in two runs, because a mark cannot be the setting that a case
        // damages. Here the amplitude is the mark while flags and wavelength are bad; the second
        // run swaps the two. The first flags case joins a bad style, 3, to a movement that is
        // valid alone, so the style has to be checked apart from the movement.
        ZANCheckRanges<P>(
            "Text/Wave", [](P& p) { p.m_amplitude = 60; },
            [](const P& p) { return p.m_amplitude == 60; },
            {
                ZANOutOfRange<P>("style and movement", flags, 3 | P::ms_up_and_down),
                // Up and down and in and out at once.
                ZANOutOfRange<P>("style and movement", flags, P::ms_movement_mask),
                ZANOutOfRange<P>("style and movement", flags, 0x100),
                ZANOutOfRange<P>(
                    "wavelength", [](P& p) -> int& { return p.m_wavelength; }, 9),
                ZANOutOfRange<P>(
                    "wavelength", [](P& p) -> int& { return p.m_wavelength; }, 401),
            });
        // The wavelength of 200 lies between the refused 9 and 401, so it must come back unchanged
        // while the amplitude takes its default.
        ZANCheckRanges<P>(
            "Text/Wave", [](P& p) { p.m_wavelength = 200; },
            [](const P& p) { return p.m_wavelength == 200; },
            {
                ZANOutOfRange<P>(
                    "amplitude", [](P& p) -> int& { return p.m_amplitude; }, 0),
                ZANOutOfRange<P>(
                    "amplitude", [](P& p) -> int& { return p.m_amplitude; }, 16711730),
            });
    }
}

// These records are reached by setters and getters instead of references to fields, so the cases
// are built with OutOfRangeBy.
TEST(ZANEffectRecordRange, Transitions)
{
    {
        using P = ZANTransitionFadeEffectProperties;
        auto set = [](P& p, int d) { p.SetDirection(d); };
        auto get = [](const P& p) { return p.GetDirection(); };
        // No second setting is marked for the fade, so the function that would set one does
        // nothing and its check answers true. The cases rest on the direction alone.
        ZANCheckRanges<P>(
            "Transition/Fade", [](P&) {}, [](const P&) { return true; },
            {
                OutOfRangeBy<P>("direction", set, get, 4),
                OutOfRangeBy<P>("direction", set, get, -1),
            });
    }
    {
        // The Reveal's record is the Scroll's too.
        using P = ZANTransitionRevealEffectProperties;
        auto set = [](P& p, int d) { p.SetDirection(d); };
        auto get = [](const P& p) { return p.GetDirection(); };
        // The angle is the mark. 90 is already within a full turn, so the modulo leaves it as it
        // is.
        ZANCheckRanges<P>(
            "Transition", [](P& p) { p.SetAngle(90); },
            [](const P& p) { return p.GetAngle() == 90; },
            {
                OutOfRangeBy<P>("direction", set, get, 4),
                OutOfRangeBy<P>("direction", set, get, INT_MIN),
            });
    }
    {
        using P = ZANTransitionShapeEffectProperties;
        // Takes the setter and getter as member pointers, which keeps the table below to one row
        // per case. Both must belong to the same setting, or the case would damage one value and
        // compare another.
        auto by = [](const char* setting, void (P::*set)(int), int (P::*get)() const, int value)
        {
            return OutOfRangeBy<P>(
                setting, [=](P& p, int v) { (p.*set)(v); }, [=](const P& p) { return (p.*get)(); },
                value);
        };
        // Direction 2 is the mark, so the direction's own bad value has to wait for the second
        // run. Where a setting has a case at each side, such as 2 and 21 sides or a speed of 3601
        // and -3601, both ends of its range are covered.
        ZANCheckRanges<P>(
            "Transition/Shape", [](P& p) { p.SetDirection(2); },
            [](const P& p) { return p.GetDirection() == 2; },
            {
                by("shape", &P::SetShape, &P::GetShape, 3),
                by("shape", &P::SetShape, &P::GetShape, -1),
                by("sides", &P::SetSides, &P::GetSides, 2),
                by("sides", &P::SetSides, &P::GetSides, 21),
                by("star strength", &P::SetStarStrength, &P::GetStarStrength, 0),
                by("star strength", &P::SetStarStrength, &P::GetStarStrength, 101),
                by("rows", &P::SetRows, &P::GetRows, 0),
                by("columns", &P::SetColumns, &P::GetColumns, 2139062143),
                by("speed", &P::SetRotationSpeed, &P::GetRotationSpeed, 3601),
                by("speed", &P::SetRotationSpeed, &P::GetRotationSpeed, -3601),
            });
        // With the direction under test the mark moves to the sides. 7 lies between the refused 2
        // and 21 and must be kept.
        ZANCheckRanges<P>(
            "Transition/Shape", [](P& p) { p.SetSides(7); },
            [](const P& p) { return p.GetSides() == 7; },
            {by("direction", &P::SetDirection, &P::GetDirection, 4)});
    }
}

TEST(ZANEffectRecordRange, Tweens)
{
    {
        using P = ZANTweenEffectProperties;
        // This record is itself a tween settings object, so the accessor returns it directly. The
        // curve and roll records hold theirs in a member.
        ZANCheckRanges<P>(
            "Tweens/Normal", [](P&) {}, [](const P&) { return true; },
            TweenSettingsCases<P>([](P& p) -> Settings& { return p; }));
    }
    {
        using P = ZANTweenCurveEffectProperties;
        std::vector<ZANRangeCase<P>> cases =
            TweenSettingsCases<P>([](P& p) -> Settings& { return p.m_settings; });
        auto orientation = [](P& p) -> int& { return p.m_orientation; };
        auto height = [](P& p) -> int& { return p.m_height; };
        auto turns = [](P& p) -> double& { return p.m_spinTurns; };
        // The elements of the braced list are const and live only as long as the loop, so each
        // case is copied into the vector. The turns get three different kinds of bad value: one
        // that is no number, one that is infinite and one that is finite but too large.
        for (const ZANRangeCase<P>& c :
             {ZANOutOfRange<P>("orientation", orientation, 4),
              ZANOutOfRange<P>("orientation", orientation, -1),
              ZANOutOfRange<P>("height", height, 20001), ZANOutOfRange<P>("height", height, -20001),
              ZANOutOfRange<P>("turns", turns, NaN), ZANOutOfRange<P>("turns", turns, -Infinity),
              ZANOutOfRange<P>("turns", turns, 10.5)})
            cases.push_back(c);
        // The spin switch is the mark. It must stay on even when the turns beside it fall back to
        // their default.
        ZANCheckRanges<P>(
            "Tweens/Curve", [](P& p) { p.m_spin = true; }, [](const P& p) { return p.m_spin; },
            cases);
    }
    {
        using P = ZANTweenRollEffectProperties;
        std::vector<ZANRangeCase<P>> cases =
            TweenSettingsCases<P>([](P& p) -> Settings& { return p.m_settings; });
        cases.push_back(ZANOutOfRange<P>(
            "orientation", [](P& p) -> int& { return p.m_orientation; }, 4));
        ZANCheckRanges<P>(
            "Tweens/Roll", [](P&) {}, [](const P&) { return true; }, cases);
    }
}

// An angle outside a full turn still has a clear meaning, so it is brought into 0 to 359 and not
// replaced by a default. That is why the report must stay empty, unlike for the out-of-range
// settings.
TEST(ZANEffectRecordRange, AnglesTurnModulo360WithoutALine)
{
    struct Case
    {
        int stored, used;
    };
    // The remainder of a negative number is negative or zero in C++, so a full turn has to be
    // added: -90 gives 270. 725 less two turns is 5. INT_MIN leaves -128, which becomes 232; it
    // also has no positive counterpart in an int, so negating it first would overflow. 359 must
    // pass unchanged.
    for (const Case c : {Case{-90, 270}, Case{725, 5}, Case{INT_MIN, 232}, Case{359, 359}})
    {
        SCOPED_TRACE(c.stored);
        ZANTransitionRevealEffectProperties reveal;
        reveal.SetAngle(c.stored);
        const auto revealBack = ZANReadRecordBack<ZANTransitionRevealEffectProperties>(
            [&](ZANStructuredFile& file) { reveal.Write(&file); });
        EXPECT_EQ(revealBack.m_record.GetAngle(), c.used);
        EXPECT_TRUE(revealBack.m_lines.empty());

        // The same angles go through the text transition, whose record has its own reading code
        // path and a plain field for the angle. The flags hold a valid type and are compared
        // afterwards, so turning the angle must leave its neighbour alone.
        ZANTextTransitionEffectProperties text;
        text.m_angle = c.stored;
        text.m_flags = ZANTextTransitionEffectProperties::Reveal;
        const auto textBack = ZANReadRecordBack<ZANTextTransitionEffectProperties>(
            [&](ZANStructuredFile& file) { text.Write(&file); });
        EXPECT_EQ(textBack.m_record.m_angle, c.used);
        EXPECT_EQ(textBack.m_record.m_flags, ZANTextTransitionEffectProperties::Reveal);
        EXPECT_TRUE(textBack.m_lines.empty());
    }
}

// The common part of a text block effect's record with its block settings
// folder empty, then the effect's own values: the block settings take their
// defaults with one line, the overlap, the seed and the own values are kept.
TEST(ZANEffectRecordRange, ADamagedBlockSettingsFolderGivesTheirDefaultsAlone)
{
    // Writes the shared part by hand, since a record's own Write would not leave the folder empty.
    // The folders must be named objects: they last until the lambda ends, so the values fall
    // inside the part and the settings folder is nested in it.
    auto damagedPart = [](ZANStructuredFile& file)
    {
        ZANStructuredFolder part(file, 0);
        // Overlap first, then seed, in the order the reader takes them. Both differ from the
        // defaults of 50 and 1 that the next test expects, so a kept value cannot be mistaken for
        // a default.
        file.WriteInt(70);
        file.WriteInt(77);
        ZANStructuredFolder settings(file, 0);
    };
    // Generic, because each of the five effects reads back a record of another type. The record's
    // name is passed in, as the report line begins with it.
    auto check = [](const auto& back, const char* record)
    {
        SCOPED_TRACE(record);
        EXPECT_EQ(back.m_record.m_overlap, 70);
        EXPECT_EQ(back.m_record.m_seed, 77);
        EXPECT_EQ(back.m_record.m_blockSettings, ZANTextBlockSettings());
        EXPECT_TRUE(back.m_wentOn);
        // The assertion guards the access to the first line below. On failure it leaves only this
        // lambda, and the caller goes on to check the effect's own values.
        ASSERT_EQ(back.m_lines.size(), 1u);
        EXPECT_EQ(back.m_lines[0], std::string(record) +
                                       ": the setting 'block settings' was damaged; its "
                                       "default is used");
    };
    {
        const auto back = ZANReadRecordBack<ZANTextExplodeEffectProperties>(
            [&](ZANStructuredFile& file)
            {
                // The record's folder has to stay open while the shared part and the effect's own
                // values are written, for both belong inside it.
                ZANStructuredFolder record(file, 0);
                damagedPart(file);
                // The flags come first and the randomness last. Checking these two shows that the
                // own values are read from the right place and right to the end: a reader out of
                // step by one value would not find 0x11 in the flags.
                for (int value : {0x11, 20, 30, 40, 50})
                    file.WriteInt(value);
            });
        check(back, "Text/Explode");
        EXPECT_EQ(back.m_record.m_flags, 0x11u);
        EXPECT_EQ(back.m_record.m_randomness, 50);
    }
    {
        const auto back = ZANReadRecordBack<ZANTextJiggleEffectProperties>(
            [&](ZANStructuredFile& file)
            {
                ZANStructuredFolder record(file, 0);
                damagedPart(file);
                // The speed is stored last, so finding 40 in it shows that the values before it
                // were read in step.
                for (int value : {0x03, 30, 40})
                    file.WriteInt(value);
            });
        check(back, "Text/Jiggle");
        EXPECT_EQ(back.m_record.m_speed, 40);
    }
    {
        const auto back = ZANReadRecordBack<ZANTextRainbowEffectProperties>(
            [&](ZANStructuredFile& file)
            {
                ZANStructuredFolder record(file, 0);
                damagedPart(file);
                // The reserved value comes first, then a gradient count of 0, after which no
                // gradient entries follow.
                file.WriteInt(5);
                file.WriteInt(0);
            });
        check(back, "Text/Rainbow");
        EXPECT_EQ(back.m_record.m_reserved, 5);
        EXPECT_EQ(back.m_record.m_gradient.GetCount(), 0);
    }
    {
        const auto back = ZANReadRecordBack<ZANTextTransitionEffectProperties>(
            [&](ZANStructuredFile& file)
            {
                ZANStructuredFolder record(file, 0);
                damagedPart(file);
                file.WriteInt(0x13);
                file.WriteInt(90);
            });
        check(back, "Text/Transition");
        EXPECT_EQ(back.m_record.m_flags, 0x13);
        EXPECT_EQ(back.m_record.m_angle, 90);
    }
    {
        // Without the tween settings' folder, as records from before the
        // settings: those turn about the origin, and that is no damage.
        const auto back = ZANReadRecordBack<ZANTextTweenEffectProperties>(
            [&](ZANStructuredFile& file)
            {
                ZANStructuredFolder record(file, 0);
                damagedPart(file);
                file.WriteInt(0);
            });
        // The shared check demands exactly one line, the one for the block settings. It thereby
        // also proves that the absent tween settings folder adds no line of its own.
        check(back, "Text/Tween");
        EXPECT_EQ(back.m_record.m_transformBlocks, 0);
        EXPECT_EQ(back.m_record.m_settings.GetCentreMode(), Settings::CentreOrigin);
    }
}

TEST(ZANEffectRecordRange, ACommonPartWithoutItsSeedGivesOverlapAndSeedTheirDefaults)
{
    using P = ZANTextJiggleEffectProperties;
    const auto back = ZANReadRecordBack<P>(
        [&](ZANStructuredFile& file)
        {
            // The inner braces end the shared part after the overlap, so both the seed and the
            // block settings folder are absent. The effect's own values are written after it, in
            // the record's folder.
            ZANStructuredFolder record(file, 0);
            {
                ZANStructuredFolder part(file, 0);
                file.WriteInt(70);
            }
            for (int value : {0x03, 30, 40})
                file.WriteInt(value);
        });
    // The stored 70 was readable and within range, yet the default of 50 is expected: overlap and
    // seed are taken together or not at all. A bad seed number is different, as it is replaced
    // alone.
    EXPECT_EQ(back.m_record.m_overlap, 50);
    EXPECT_EQ(back.m_record.m_seed, 1);
    // The size is the second of the own values. Reading 30 here shows that the reader left the
    // short part and did not take 0x03 for the lost seed.
    EXPECT_EQ(back.m_record.m_size, 30);
    EXPECT_TRUE(back.m_wentOn);
    // One line covers the lost pair, and the absent block settings must not add a second one.
    ASSERT_EQ(back.m_lines.size(), 1u);
    EXPECT_NE(back.m_lines[0].find("Text/Jiggle: the setting 'overlap and seed'"),
              std::string::npos);
}
