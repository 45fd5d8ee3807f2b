/*
 * Checks how a text options set hands out its item and paragraph styles in three situations.
 * Without registration, two calls for the set give separate objects with default styles. After
 * registration and initialisation of the options manager, callers share one set until a reset
 * swaps its style object. The last test sends a local set through XML storage and shows that
 * reading leaves its styles alone.
 */
#include "basic-objects/objects/ZANTextOptions.h"
#include "basic-objects/objects/tests/ZANBasicObjectsTestSupport.h"

#include "basic/MJNamedTreeStorageXML.h"
#include "editor-core/host/ZANComponentManager.h"
#include "editor-core/host/ZANOptionsManager.h"
#include "editor-core/model/ZANObject.h"
#include "editor-core/options/ZANOptionsEditControl.h"

namespace
{
using ZANTextOptionsTest = ZANBasicObjectsTest;

// Compares the whole style with a freshly built one in Arial at size 280, so a change to any
// attribute that the style's equality covers makes this false.
bool IsDefault(const MJATextItemStyle& style)
{
    MJATextItemStyle expected(true);
    expected.SetFontName("Arial");
    expected.SetFontSize(280);
    return style == expected;
}
} // namespace

TEST_F(ZANTextOptionsTest, UnregisteredEachGetIsAFreshDefaultSet)
{
    MJAutoInterface2<ZANTextOptions> first = ZANTextOptions::Get();
    MJAutoInterface2<ZANTextOptions> second = ZANTextOptions::Get();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.Get(), second.Get());
    EXPECT_TRUE(IsDefault(*first->GetItemStyle()));
    EXPECT_TRUE(*first->GetParagraphStyle() == MJATextParagraphStyle(true));
    // Changing one set's style must not show through the other, which proves that the style
    // objects are separate and not just the sets that hold them.
    first->GetItemStyle()->SetBold(true);
    EXPECT_FALSE(second->GetItemStyle()->GetBold());
    EXPECT_EQ(first->GetTotalEditControls(), 0);
    MJAutoPtr2<ZANOptionsEditControl> page;
    // With no edit controls to offer, asking for index 0 must leave the pointer empty.
    first->CreateEditControl(0, page);
    EXPECT_FALSE(page);
}

TEST_F(ZANTextOptionsTest, TheRegisteredSetSharesItsStylesUntilReset)
{
    ZANTextOptions::RegisterObjectType(m_app->GetComponentManager());
    // Registration comes before initialisation here; after both, repeated calls return the same
    // object, unlike in the test above.
    m_app->GetOptionsManager().Initialise();
    MJAutoInterface2<ZANTextOptions> options = ZANTextOptions::Get();
    EXPECT_EQ(options.Get(), ZANTextOptions::Get().Get());
    MJAutoInterface2<MJATextItemStyle> style = options->GetItemStyle();
    style->SetFontName("Courier New");
    EXPECT_STREQ(static_cast<const char*>(ZANTextOptions::Get()->GetItemStyle()->GetFontName()),
                 "Courier New");

    // The reset replaces the style object instead of rewriting it: the pointer taken earlier still
    // reads Courier New, while the set now hands out a different, default style.
    options->ResetOptions();
    EXPECT_STREQ(static_cast<const char*>(style->GetFontName()), "Courier New");
    EXPECT_NE(options->GetItemStyle().Get(), style.Get());
    EXPECT_TRUE(IsDefault(*options->GetItemStyle()));
}

TEST_F(ZANTextOptionsTest, StoragesKeepAnEmptyNodeAndReadingChangesNothing)
{
    const MJString path = m_folder.Join("options.xml").c_str();
    ZANTextOptions options;
    options.GetItemStyle()->SetItalic(true);
    {
        MJNamedTreeStorageXML storage;
        ASSERT_TRUE(storage.OpenStorage(path, MJNamedTreeStorageXML::ModeNew));
        options.WriteOptions(storage);
        storage.CloseStorage();
    }
    // Italic was on when the file was written, so a read that restored styles would turn it on
    // again and fail the checks below.
    options.GetItemStyle()->SetItalic(false);
    options.GetItemStyle()->SetFontSize(100);
    MJNamedTreeStorageXML storage;
    ASSERT_TRUE(storage.OpenStorage(path, MJNamedTreeStorageXML::ModeRead));
    // The node is there: reading a missing one throws.
    EXPECT_NO_THROW(MJNamedTreeStorage::Node(storage, "Text Options"));
    options.ReadOptions(storage);
    EXPECT_FALSE(options.GetItemStyle()->GetItalic());
    EXPECT_EQ(options.GetItemStyle()->GetFontSize(), 100);

    // A file without the node leaves the styles as they are, and throws
    // nothing into the options manager.
    const MJString other = m_folder.Join("other.xml").c_str();
    {
        MJNamedTreeStorageXML empty;
        ASSERT_TRUE(empty.OpenStorage(other, MJNamedTreeStorageXML::ModeNew));
        empty.CloseStorage();
    }
    MJNamedTreeStorageXML without;
    ASSERT_TRUE(without.OpenStorage(other, MJNamedTreeStorageXML::ModeRead));
    EXPECT_NO_THROW(options.ReadOptions(without));
    EXPECT_EQ(options.GetItemStyle()->GetFontSize(), 100);
}
