/*
 * Checks the shape options' defaults, what a reset leaves alone, and how they are stored and read
 * back. Change gives an options object values that differ from the defaults, and ExpectStoredEqual
 * compares two objects in the stored values only, so the tests mostly write a changed object, read
 * it into another and compare. Files go through the XML storage, while damaged values are planted
 * in a storage held in memory. Reading replaces stored values even when the source lacks them, but
 * leaves the current line style as it was.
 */
#include "basic-objects/shape/ZANShapeOptions.h"

#include "basic/MJNamedTreeStorageXML.h"
#include "editor-core/vector/tests/MJVETestSupport.h"
#include "tools/testing/OndrelTestFolder.h"

#include <gtest/gtest.h>

namespace
{

using H = MJVEHandleStyle;

// Clearing a node clears only that node, as the real storages do.
class NodeStorage : public MJVETest::MemoryStorage
{
public:
    void ClearNode() override
    {
        // The key of an empty name is the path of the open node, so each entry that begins with it
        // belongs to that node or one below it. Entries of sibling nodes stay, which matters
        // because the options are written as several nodes in one storage.
        const std::string prefix = Key("");
        for (auto i = m_values.begin(); i != m_values.end();)
            i = i->first.compare(0, prefix.size(), prefix) == 0 ? m_values.erase(i) : std::next(i);
    }
};

class ZANShapeOptionsTest : public ::testing::Test
{
protected:
    // A set in which every stored value differs from its default.
    static void Change(ZANShapeOptions& options)
    {
        options.SetControlStemColour(0x80123456u);
        options.SetShowAllControlPoints(true);
        // An offset of 0 is a real setting and must not be taken for a missing value, which would
        // read as 10.
        options.SetPasteOffset(0);
        options.GetToolPropertiesPlacement().SetPlacement(MJWindowPlacement::Maximized);
        options.GetHandleStyle(ZANShapeOptions::HandleControl) =
            H(H::Arrow | H::Solid, 9, 3, 2, 0xFF00FF00u, 0xFF0000FFu);
        // Only the size changes here, while the control handle above is replaced as a whole. Both
        // lists of presets are changed in a few places as well, so that mixing up indexes or lists
        // would show.
        options.GetHandleStyle(ZANShapeOptions::HandlePoint).SetSize(11);
        options.GetPenInterpolation().m_cornerDetection = 12;
        options.GetMorphInterpolation().m_errorMode = ZANShapeInterpolationSettings::ERROR_LINEAR;
        options.GetMorphSettings().m_radius = 720.5;
        options.GetMorphSettings().m_circleMode = ZANShapeMorphSettings::CircleHide;
        options.GetMorphSettings().m_preserveLinear = true;
        const std::uint32_t colours[3] = {0xFF0000FFu, 0x8000FF00u, 0xFFFF0000u};
        const std::uint8_t ratios[3] = {0, 100, 255};
        MJColourGradient gradient;
        gradient.Set(3, colours, ratios);
        const int angle = 45;
        // Presets are stored without a transformation: they read back with
        // the identity.
        ZANTransformation identity;
        identity.SetIdentity();
        options.GetGradientPresets()[20].Set(ZANShapeFillStyle::KindGradient |
                                                 ZANShapeFillStyle::GradientRadial,
                                             nullptr, &gradient, nullptr, &identity, &angle);
        const std::uint32_t red = 0xFF0000FFu;
        options.GetGradientPresets()[0].Set(ZANShapeFillStyle::KindSolid, &red, nullptr, nullptr,
                                            nullptr, nullptr);
        MJResourceIdentifier bitmap;
        bitmap.SetExternal("/pictures/brick.png");
        options.GetBitmapPresets()[7].Set(ZANShapeFillStyle::KindBitmap |
                                              ZANShapeFillStyle::BitmapTiled,
                                          nullptr, nullptr, &bitmap, &identity, nullptr);
    }

    // Compares by getter what ReadOptions restores. The current line and fill styles are left out
    // on purpose, since they are not stored and may differ between two objects that are otherwise
    // equal.
    static void ExpectStoredEqual(ZANShapeOptions& a, ZANShapeOptions& b)
    {
        EXPECT_EQ(a.GetControlStemColour(), b.GetControlStemColour());
        EXPECT_EQ(a.GetShowAllControlPoints(), b.GetShowAllControlPoints());
        EXPECT_EQ(a.GetPasteOffset(), b.GetPasteOffset());
        EXPECT_EQ(a.GetToolPropertiesPlacement(), b.GetToolPropertiesPlacement());
        for (int i = 0; i < ZANShapeOptions::ms_total_handle_types; ++i)
        {
            const auto type = static_cast<ZANShapeOptions::HandleType>(i);
            EXPECT_EQ(a.GetHandleStyle(type), b.GetHandleStyle(type)) << "handle " << i;
        }
        EXPECT_EQ(a.GetPenInterpolation(), b.GetPenInterpolation());
        EXPECT_EQ(a.GetMorphInterpolation(), b.GetMorphInterpolation());
        EXPECT_EQ(a.GetMorphSettings(), b.GetMorphSettings());
        for (int i = 0; i < ZANShapeOptions::ms_total_presets; ++i)
        {
            EXPECT_EQ(a.GetGradientPresets()[i], b.GetGradientPresets()[i]) << "gradient " << i;
            EXPECT_EQ(a.GetBitmapPresets()[i], b.GetBitmapPresets()[i]) << "bitmap " << i;
        }
    }

    MJString Write(ZANShapeOptions& options, const char* name)
    {
        const MJString path = m_folder.Join(name).c_str();
        MJNamedTreeStorageXML storage;
        EXPECT_TRUE(storage.OpenStorage(path, MJNamedTreeStorageXML::ModeNew));
        options.WriteOptions(storage);
        // The storage is closed before the path is returned, because the caller opens the same
        // file again for reading.
        storage.CloseStorage();
        return path;
    }

    OndrelTestFolder m_folder;
};

TEST_F(ZANShapeOptionsTest, Defaults)
{
    // A new object is checked against literal numbers and not against another new object, so a
    // changed default cannot slip through by agreeing with itself.
    ZANShapeOptions options;
    const ZANShapeLineStyle& line = options.GetCurrentLineStyle();
    EXPECT_EQ(line.m_mask, 7u);
    EXPECT_EQ(line.m_style, ZANShapeLineStyle::StyleSolid);
    EXPECT_EQ(line.m_width, 60);
    EXPECT_EQ(line.m_colour, 0xFF000000u);
    EXPECT_EQ(options.GetCurrentFillStyle(), ZANShapeFillStyle());
    EXPECT_EQ(options.GetCurrentFillStyle().m_mask, 3u);
    EXPECT_EQ(options.GetToolPropertiesPlacement().GetPlacement(), MJWindowPlacement::Minimized);

    // The order follows the HandleType values, as the loop casts its index to that type. The last
    // entry is the control handle, whose numbers appear again below as the fallback for a damaged
    // record.
    const H handles[] = {
        H(18, 5, 1, 0, 0xFF000000u, 0xFFF0CAA6u), H(18, 5, 1, 0, 0xFF000000u, 0xFFFFFFFFu),
        H(18, 8, 2, 0, 0xFFF0CAA6u, 0xFF000080u), H(2, 6, 1, 0, 0xFF000000u, 0xFF0000FFu)};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(options.GetHandleStyle(static_cast<ZANShapeOptions::HandleType>(i)), handles[i]);
    EXPECT_EQ(options.GetControlStemColour(), 0xFF000000u);
    EXPECT_FALSE(options.GetShowAllControlPoints());
    EXPECT_EQ(options.GetPasteOffset(), 10);
    EXPECT_EQ(options.GetPenInterpolation(), ZANShapeInterpolationSettings());
    // Morphing starts from the same interpolation settings as the pen except for the smoothness of
    // 80.
    ZANShapeInterpolationSettings morph;
    morph.m_smoothness = 80;
    EXPECT_EQ(options.GetMorphInterpolation(), morph);
    EXPECT_EQ(options.GetMorphSettings(), ZANShapeMorphSettings());
    EXPECT_DOUBLE_EQ(options.GetMorphSettings().m_radius, 500.0);
    EXPECT_DOUBLE_EQ(options.GetMorphSettings().m_power, 0.3);
    EXPECT_EQ(options.GetMorphSettings().m_circleMode, ZANShapeMorphSettings::CircleShowButton);

    // One entry in the middle of the bitmap list and the first of the gradient list must be equal:
    // both lists start out filled with the same two-colour gradient, even the one meant for
    // bitmaps.
    const ZANShapeFillStyle& preset = options.GetBitmapPresets()[20];
    EXPECT_EQ(preset.m_mask, 53u);
    EXPECT_EQ(preset.m_style, ZANShapeFillStyle::KindGradient);
    ASSERT_EQ(preset.m_gradient.GetCount(), 2);
    EXPECT_EQ(preset.m_gradient.GetColour(0), 0xFFFFFFFFu);
    EXPECT_EQ(preset.m_gradient.GetRatio(1), 255);
    EXPECT_EQ(options.GetGradientPresets()[0], preset);

    // Resetting leaves the current styles and the presets.
    Change(options);
    options.GetCurrentLineStyle().m_width = 300;
    // This is a copy taken before the reset. A reference would follow the live preset and compare
    // equal whatever the reset did to it.
    const ZANShapeFillStyle changed = options.GetGradientPresets()[20];
    options.ResetOptions();
    EXPECT_EQ(options.GetCurrentLineStyle().m_width, 300);
    EXPECT_EQ(options.GetGradientPresets()[20], changed);
    // These two were altered by Change, so they prove that the reset did take place and that the
    // kept values above are not due to a call that did nothing.
    EXPECT_EQ(options.GetPasteOffset(), 10);
    EXPECT_EQ(options.GetMorphSettings(), ZANShapeMorphSettings());
}

TEST_F(ZANShapeOptionsTest, EveryValueRoundTripsThroughAFile)
{
    ZANShapeOptions written;
    Change(written);
    const MJString path = Write(written, "options.xml");

    ZANShapeOptions read;
    // The width is neither the default 60 nor anything that was written, so finding 480 after the
    // read shows that ReadOptions left it alone.
    read.GetCurrentLineStyle().m_width = 480;
    MJNamedTreeStorageXML storage;
    ASSERT_TRUE(storage.OpenStorage(path, MJNamedTreeStorageXML::ModeRead));
    read.ReadOptions(storage);
    ExpectStoredEqual(read, written);
    // The current style is no stored value.
    EXPECT_EQ(read.GetCurrentLineStyle().m_width, 480);
}

// Reading from a source without values must give the defaults and not keep what the object held.
// That includes the presets, which ResetOptions would leave as they are.
TEST_F(ZANShapeOptionsTest, MissingOrEmptyNodeReadsAsDefaults)
{
    // A file whose "Shape Options" node holds nothing, and a file without it.
    MJString empty = m_folder.Join("empty.xml").c_str();
    {
        MJNamedTreeStorageXML storage;
        ASSERT_TRUE(storage.OpenStorage(empty, MJNamedTreeStorageXML::ModeNew));
        {
            // Opening the node and leaving the block at once creates it without any values in it.
            MJNamedTreeStorage::Node node(storage, "Shape Options");
        }
        storage.CloseStorage();
    }
    MJString none = m_folder.Join("none.xml").c_str();
    {
        MJNamedTreeStorageXML storage;
        ASSERT_TRUE(storage.OpenStorage(none, MJNamedTreeStorageXML::ModeNew));
        storage.CloseStorage();
    }
    for (const MJString& path : {empty, none})
    {
        ZANShapeOptions options;
        // The object is changed first so that values left untouched by the read would differ from
        // the defaults and be noticed.
        Change(options);
        MJNamedTreeStorageXML storage;
        ASSERT_TRUE(storage.OpenStorage(path, MJNamedTreeStorageXML::ModeRead));
        options.ReadOptions(storage);
        ZANShapeOptions defaults;
        ExpectStoredEqual(options, defaults);
    }
}

// Damages one stored value at a time and checks how far the harm spreads. A plain value falls back
// alone, while a value inside a record takes the whole record with it: a StepLength of 0 also
// sends the radius from 720.5 back to 500.
TEST_F(ZANShapeOptionsTest, ABadValueFallsBackByItself)
{
    ZANShapeOptions written;
    Change(written);
    struct Case
    {
        const char* key;
        const char* text;
    };
    // Each damages one value (or one record read as a whole).
    const Case cases[] = {
        {"Shape Options\\ShapeItemPixelOffset", "ten"},
        {"Shape Options\\MorphSettings\\StepLength", "0"},
        {"Shape Options\\MorphSettings\\CircleMode", "Blink"},
        {"Shape Options\\PenInterpolation\\DepthLimit", "9"},
        {"Shape Options\\Handle Styles\\Control\\Size", "big"},
        {"Shape Options\\Gradient Fill Presets\\Preset20\\GradientTotal", "x"},
    };
    for (const Case& c : cases)
    {
        // Each case starts from a complete new storage, so the damage of one case cannot reach the
        // next.
        NodeStorage storage;
        written.WriteOptions(storage);
        // A misspelt key would only add an unused entry and damage nothing, so the key has to
        // exist before it is overwritten.
        ASSERT_NE(storage.Get(c.key), "<missing>") << c.key;
        storage.Set(c.key, c.text);
        // The damage is written first, and only then is the storage switched over to reading.
        storage.m_reading = true;
        ZANShapeOptions read;
        read.ReadOptions(storage);
        // Each node opened while reading must be closed again, also when a value in it was
        // refused.
        EXPECT_EQ(storage.Depth(), 0u);

        // Put back what that value or record should have fallen back to,
        // then everything must match what was written.
        const ZANShapeOptions defaults;
        // Starts as a copy of what was written, so only the part belonging to the damaged key is
        // replaced. This checks both the fallback and that the neighbouring records came through
        // unharmed.
        ZANShapeOptions expected = written;
        const std::string key = c.key;
        // The case is chosen by a piece of the key's path, so a new entry in the table needs a
        // branch here unless it damages Preset20, which the last branch assumes.
        if (key.find("PixelOffset") != std::string::npos)
            expected.SetPasteOffset(10);
        else if (key.find("MorphSettings") != std::string::npos)
            expected.GetMorphSettings() = ZANShapeMorphSettings();
        else if (key.find("PenInterpolation") != std::string::npos)
            expected.GetPenInterpolation() = ZANShapeInterpolationSettings();
        else if (key.find("Handle Styles") != std::string::npos)
            expected.GetHandleStyle(ZANShapeOptions::HandleControl) =
                H(2, 6, 1, 0, 0xFF000000u, 0xFF0000FFu);
        else
            expected.GetGradientPresets()[20] = ZANShapeOptions::DefaultPreset();
        ExpectStoredEqual(read, expected);
    }

    // A stop count beyond what a gradient holds never reads past it.
    NodeStorage storage;
    written.WriteOptions(storage);
    // The text is a proper number this time, unlike the "x" above, so it passes as a number and
    // only a check against the limit can stop it.
    storage.Set("Shape Options\\Gradient Fill Presets\\Preset20\\GradientTotal", "40");
    storage.m_reading = true;
    ZANShapeOptions read;
    read.ReadOptions(storage);
    // Either cutting the count down or dropping the preset would satisfy this, as only the upper
    // limit is required.
    EXPECT_LE(read.GetGradientPresets()[20].m_gradient.GetCount(), MJColourGradient::MaxStops);
    // The stored 0 differs from the default 10, so it shows that the rest of the options were
    // still read.
    EXPECT_EQ(read.GetPasteOffset(), 0);
}

} // namespace
