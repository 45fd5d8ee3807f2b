/*
 * Tests the clipboard through its static calls, together with the sources that can hold its
 * content and the objects that read it. Content arrives in two ways: as bytes written between Open
 * and Close, or as a heap-allocated source handed over with SetClipboard, which may render a
 * format only when somebody asks for it. CountingSource counts those renderings and reports its
 * own destruction, so a test can see when data is made and when the clipboard lets a source go.
 * SharingBackend plays the desktop, recording what is published and offering foreign content once.
 * The clipboard is shared state, so the fixture resets it after each test.
 */
#include "platform/gui/MJClipboard.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/gui/MJDataObject.h"
#include "platform/gui/MJDataSource.h"
#include "platform/gui/MJGuiBackend.h"
#include "platform/gui/testing/MJGuiTestSupport.h"

namespace
{
using namespace std::string_literals;

// A source that renders its announced formats on demand and counts the calls.
class CountingSource : public MJDataSource
{
public:
    // The destructor writes through this pointer, so the flag must outlive the source. A test that
    // passes a flag therefore has to see the source destroyed before its own locals go.
    explicit CountingSource(bool* destroyed = nullptr) : m_destroyed(destroyed) {}
    ~CountingSource() override
    {
        if (m_destroyed)
            *m_destroyed = true;
    }
    // Counts before it looks at m_refuse, so a refused request is counted too: one refusal and one
    // success for the same format make 2. On refusal data is left untouched.
    bool OnRenderGlobalData(unsigned format, std::string& data) override
    {
        ++m_renders[format];
        if (m_refuse.count(format))
            return false;
        data = "rendered " + std::to_string(format);
        return true;
    }
    // A format becomes a key here only when a rendering is asked for. Reading with [] would add
    // the key with 0, so a test for "not asked at all" uses count() or empty().
    std::map<unsigned, int> m_renders;
    std::set<unsigned> m_refuse;
    bool* m_destroyed;
};

// A back-end that shares the clipboard with a pretend desktop.
class SharingBackend : public MJHeadlessBackend
{
public:
    bool SharesClipboard() const override { return true; }
    // Keeps the publications in order, so a test can check both their number and what each one
    // carried.
    void PublishClipboard(const MJClipboardText& content) override { published.push_back(content); }
    // Hands the foreign content over once. Without the reset the same copy would be offered again
    // at the next look and would replace what the program has written since.
    bool TakeForeignClipboard(MJClipboardText& content) override
    {
        if (!foreign)
            return false;
        content = *foreign;
        foreign.reset();
        return true;
    }
    std::vector<MJClipboardText> published;
    std::optional<MJClipboardText> foreign;
};

class MJClipboardTest : public MJGuiTest
{
protected:
    // The content goes first, while the test's back-end is still installed. Then a plain headless
    // back-end replaces a SharingBackend the test may have set, and the base fixture is taken down
    // last.
    void TearDown() override
    {
        MJClipboard::Reset();
        MJWindowManager::SetBackend(std::make_unique<MJHeadlessBackend>());
        MJGuiTest::TearDown();
    }

    // Uses EXPECT because ASSERT needs a function that returns void. After a failure the test
    // therefore goes on with whatever data holds, and the message names the format.
    static std::string Get(unsigned format)
    {
        std::string data;
        EXPECT_TRUE(MJClipboard::GetData(format, data)) << "format " << format;
        return data;
    }

    // Writes one block as a complete Open, Empty, SetData, Close round. Empty must come before
    // SetData, which is refused while a source holds the clipboard. The block is passed as given,
    // so a caller that wants a terminating zero includes it. A failing ASSERT leaves only this
    // helper, not the calling test.
    static void PutText(MJWnd* owner, const std::string& block)
    {
        ASSERT_TRUE(MJClipboard::Open(owner));
        ASSERT_TRUE(MJClipboard::Empty());
        ASSERT_TRUE(MJClipboard::SetData(MJClipboardFormat::Text, block));
        ASSERT_TRUE(MJClipboard::Close());
    }
};

// Registration is a lookup by name that adds the name when it is new, so repeating a name gives
// the same number. An empty name gives 0, and a predefined format or an unregistered number has an
// empty name.
TEST_F(MJClipboardTest, NamedFormatsHaveOneNumberEachFromC000Up)
{
    unsigned a = MJClipboard::RegisterFormat("ZANTestFormatA");
    unsigned b = MJClipboard::RegisterFormat("ZANTestFormatB");
    EXPECT_GE(a, MJClipboardFormat::FirstRegistered);
    EXPECT_GE(b, MJClipboardFormat::FirstRegistered);
    EXPECT_NE(a, b);
    EXPECT_EQ(MJClipboard::RegisterFormat("ZANTestFormatA"), a);
    EXPECT_EQ(MJClipboard::RegisterFormat("zantestformata"), a) << "names ignore ASCII case";
    EXPECT_EQ(MJClipboard::GetFormatName(a), "ZANTestFormatA") << "the first spelling stays";
    EXPECT_EQ(MJClipboard::RegisterFormat(""), 0u);
    EXPECT_EQ(MJClipboard::GetFormatName(MJClipboardFormat::Text), "");
    EXPECT_EQ(MJClipboard::GetFormatName(0xFFFF), "");
}

TEST_F(MJClipboardTest, SetGetAvailableAndEmpty)
{
    MJGuiTestWnd owner("owner", &m_log);
    ASSERT_TRUE(owner.Create({ClassName, "", MJWS::Popup, 0, Rect(0, 0, 50, 50)}));
    unsigned mine = MJClipboard::RegisterFormat("ZANTestPlain");

    EXPECT_FALSE(MJClipboard::SetData(mine, "x")) << "not open";
    EXPECT_FALSE(MJClipboard::Empty()) << "not open";
    ASSERT_TRUE(MJClipboard::Open(&owner));
    EXPECT_FALSE(MJClipboard::Open(nullptr)) << "open already";
    EXPECT_TRUE(MJClipboard::Empty());
    EXPECT_TRUE(MJClipboard::SetData(mine, "one"));
    // The s suffix keeps the zero inside: the string has 9 bytes, where a plain literal would be
    // cut to the 3 of "two".
    EXPECT_TRUE(MJClipboard::SetData(mine, "two\0bytes"s)) << "replaces, binary safe";
    EXPECT_TRUE(MJClipboard::SetData(MJClipboardFormat::Text, "caf\xC3\xA9 \xF0\x9D\x84\x9E\0"s));
    EXPECT_TRUE(MJClipboard::Close());
    EXPECT_FALSE(MJClipboard::Close());

    EXPECT_EQ(MJClipboard::GetOwner(), &owner);
    EXPECT_EQ(Get(mine), "two\0bytes"s);
    // UnicodeText was not set here; it is derived from the UTF-8 in Text. The clef is U+1D11E:
    // less 0x10000 that leaves 0xD11E, whose upper bits give 0xD800 + 0x34 and lower ten bits
    // 0xDC00 + 0x11E. Low byte first, D834 DD1E becomes 34 D8 1E DD.
    EXPECT_TRUE(MJClipboard::IsFormatAvailable(MJClipboardFormat::UnicodeText));
    // "café 𝄞" in UTF-16: the clef as a surrogate pair, then the zero unit.
    EXPECT_EQ(Get(MJClipboardFormat::UnicodeText), "c\0a\0f\0\xE9\0 \0\x34\xD8\x1E\xDD\0\0"s);
    // Formats are listed in the order they were first set. Setting mine a second time keeps its
    // place, and the derived format follows the one it comes from.
    EXPECT_EQ(MJClipboard::GetFormats(), (std::vector<unsigned>{mine, MJClipboardFormat::Text,
                                                                MJClipboardFormat::UnicodeText}));
    EXPECT_FALSE(MJClipboard::IsFormatAvailable(MJClipboard::RegisterFormat("ZANTestOther")));

    // The clipboard has its own hold on the bytes, so destroying the owner window clears the owner
    // and nothing else.
    owner.DestroyWindow();
    EXPECT_EQ(MJClipboard::GetOwner(), nullptr) << "an owner that has gone";
    EXPECT_TRUE(MJClipboard::IsFormatAvailable(mine)) << "the content stays";

    ASSERT_TRUE(MJClipboard::Open(nullptr));
    EXPECT_TRUE(MJClipboard::Empty());
    EXPECT_TRUE(MJClipboard::Close());
    EXPECT_TRUE(MJClipboard::GetFormats().empty());
    std::string data = "kept";
    EXPECT_FALSE(MJClipboard::GetData(mine, data));
}

// The reverse conversion, from UTF-16 to UTF-8. E9 00 becomes C3 A9, and the lone surrogate D800
// becomes the replacement character EF BF BD. Reading stops at the zero unit, so the Z is dropped
// and one zero byte ends the result.
TEST_F(MJClipboardTest, UnicodeTextIsReadAsText)
{
    ASSERT_TRUE(MJClipboard::Open(nullptr));
    ASSERT_TRUE(MJClipboard::Empty());
    // "é", a lone high surrogate, "A", the zero unit and bytes after it.
    ASSERT_TRUE(
        MJClipboard::SetData(MJClipboardFormat::UnicodeText, "\xE9\0\x00\xD8\x41\0\0\0Z\0"s));
    ASSERT_TRUE(MJClipboard::Close());
    // The literal is split before the A because a hex escape takes every hex digit that follows,
    // so \xBDA would be read as one number.
    EXPECT_EQ(Get(MJClipboardFormat::Text), "\xC3\xA9\xEF\xBF\xBD"
                                            "A\0"s);
}

TEST_F(MJClipboardTest, NewContentReleasesThePreviousSource)
{
    bool firstGone = false;
    bool secondGone = false;
    // Made with new because SetClipboard passes the source to the clipboard, which deletes it when
    // other content takes its place.
    auto* first = new CountingSource(&firstGone);
    first->CacheData(MJClipboardFormat::Text, "first"s + '\0');
    first->SetClipboard();
    EXPECT_EQ(MJDataSource::GetClipboardOwner(), first);
    // A source and an owner window are separate things: content set through a source has no owner
    // window.
    EXPECT_EQ(MJClipboard::GetOwner(), nullptr);
    first->SetClipboard();
    EXPECT_FALSE(firstGone) << "setting the same source again keeps it";

    auto* second = new CountingSource(&secondGone);
    second->SetClipboard();
    EXPECT_TRUE(firstGone);
    EXPECT_EQ(MJDataSource::GetClipboardOwner(), second);
    EXPECT_FALSE(MJClipboard::IsFormatAvailable(MJClipboardFormat::Text));

    ASSERT_TRUE(MJClipboard::Open(nullptr));
    EXPECT_FALSE(MJClipboard::SetData(MJClipboardFormat::Text, "x")) << "the source holds it";
    EXPECT_FALSE(secondGone) << "opening alone changes nothing";
    // Empty is the step that releases the source; after it the clipboard would accept SetData
    // again.
    ASSERT_TRUE(MJClipboard::Empty());
    EXPECT_TRUE(secondGone);
    EXPECT_EQ(MJDataSource::GetClipboardOwner(), nullptr);
    MJClipboard::Close();

    // A source its maker deletes while the clipboard holds it leaves the
    // clipboard empty rather than dangling.
    auto* third = new CountingSource();
    third->CacheData(MJClipboardFormat::Text, "third"s + '\0');
    third->SetClipboard();
    delete third;
    EXPECT_EQ(MJDataSource::GetClipboardOwner(), nullptr);
    EXPECT_TRUE(MJClipboard::GetFormats().empty());
}

// Follows a promised format from announcement to rendering. The first successful read stores the
// result in the source, and the flush renders what is still promised, so that the data can outlive
// the source.
TEST_F(MJClipboardTest, DelayedDataIsRenderedOnceAndFlushRendersTheRest)
{
    unsigned asked = MJClipboard::RegisterFormat("ZANTestAsked");
    unsigned never = MJClipboard::RegisterFormat("ZANTestNeverAsked");
    unsigned refused = MJClipboard::RegisterFormat("ZANTestRefused");
    bool gone = false;
    auto* source = new CountingSource(&gone);
    source->DelayRenderData(asked);
    source->DelayRenderData(never);
    source->SetClipboard();

    EXPECT_TRUE(MJClipboard::IsFormatAvailable(asked));
    EXPECT_TRUE(source->m_renders.empty()) << "asking what is offered renders nothing";
    EXPECT_EQ(Get(asked), "rendered " + std::to_string(asked));
    MJDataObject object;
    object.AttachClipboard();
    std::string data;
    // The second read goes through a data object but reaches the same stored result, so the count
    // stays at 1.
    EXPECT_TRUE(object.GetData(asked, data));
    EXPECT_EQ(source->m_renders[asked], 1);
    EXPECT_EQ(source->m_renders.count(never), 0u);

    // A failed rendering is not kept: asked again, and dropped at the flush.
    source->DelayRenderData(refused);
    source->m_refuse.insert(refused);
    EXPECT_FALSE(MJClipboard::GetData(refused, data));
    source->m_refuse.clear();
    EXPECT_TRUE(MJClipboard::GetData(refused, data));
    EXPECT_EQ(source->m_renders[refused], 2);
    // Promising the format again discards the rendering just stored. The flush has to ask once
    // more, is refused, and so drops the format.
    source->DelayRenderData(refused);
    source->m_refuse.insert(refused);

    MJDataSource::FlushClipboard();
    EXPECT_TRUE(gone) << "the flush releases the source";
    EXPECT_EQ(MJDataSource::GetClipboardOwner(), nullptr);
    EXPECT_EQ(Get(asked), "rendered " + std::to_string(asked));
    EXPECT_EQ(Get(never), "rendered " + std::to_string(never));
    EXPECT_FALSE(MJClipboard::IsFormatAvailable(refused));
    MJDataSource::FlushClipboard(); // nothing left to flush
    EXPECT_TRUE(MJClipboard::IsFormatAvailable(never));
}

TEST_F(MJClipboardTest, TokensNameLiveSourcesOnly)
{
    auto first = std::make_unique<MJDataSource>();
    auto second = std::make_unique<MJDataSource>();
    std::uint32_t token = first->GetToken();
    EXPECT_NE(token, 0u);
    EXPECT_NE(token, second->GetToken());
    EXPECT_EQ(MJDataSource::FromToken(token), first.get());
    // From here the token is stale; looking it up gives null rather than a pointer to the deleted
    // source.
    first.reset();
    EXPECT_EQ(MJDataSource::FromToken(token), nullptr);
    // The new source may get the memory just freed, so a token made from the address could repeat.
    auto third = std::make_unique<MJDataSource>();
    EXPECT_NE(third->GetToken(), token) << "a token is never given out again";
    EXPECT_EQ(MJDataSource::FromToken(0), nullptr);
}

TEST_F(MJClipboardTest, DataObjectReadsASourceOrTheClipboard)
{
    unsigned mine = MJClipboard::RegisterFormat("ZANTestObject");
    // Can live on the stack because it is not put on the clipboard. It is declared before the
    // object that reads it and so is destroyed after it.
    CountingSource source;
    source.CacheData(mine, "given");
    MJDataObject ofSource(source);
    EXPECT_TRUE(ofSource.IsDataAvailable(mine));
    EXPECT_FALSE(ofSource.IsDataAvailable(MJClipboardFormat::Text));
    std::string data;
    EXPECT_TRUE(ofSource.GetData(mine, data));
    EXPECT_EQ(data, "given");

    MJDataObject object;
    EXPECT_TRUE(object.GetFormats().empty());
    // Attaching takes no copy. The clipboard is empty at this point, yet the text put there later
    // is seen through the same object.
    object.AttachClipboard();
    EXPECT_FALSE(object.IsDataAvailable(MJClipboardFormat::Text));
    PutText(nullptr, "now\0"s);
    EXPECT_TRUE(object.IsDataAvailable(MJClipboardFormat::Text)) << "reads the clipboard as it is";
    object.Release();
    EXPECT_FALSE(object.IsDataAvailable(MJClipboardFormat::Text));
}

TEST_F(MJClipboardTest, TextAndRichTextAreSharedWithTheDesktop)
{
    auto backend = std::make_unique<SharingBackend>();
    // The reference is taken before the move, since the window manager owns the back-end
    // afterwards.
    SharingBackend& desktop = *backend;
    MJWindowManager::SetBackend(std::move(backend));
    unsigned rtf = MJClipboard::RegisterFormat(MJRichTextFormatName);
    unsigned mine = MJClipboard::RegisterFormat("ZANTestPrivate");

    // Our copy: both text forms go out, the private format does not.
    auto* source = new CountingSource();
    source->CacheData(rtf, "{\\rtf1 hi}"s + '\0');
    source->CacheData(MJClipboardFormat::Text, "hi"s + '\0');
    source->CacheData(mine, "secret");
    source->SetClipboard();
    // Setting the source publishes once, with both texts in one record. The terminating zeros are
    // stripped, so "hi" and its zero go out as "hi".
    ASSERT_EQ(desktop.published.size(), 1u);
    EXPECT_EQ(desktop.published[0].text, "hi");
    EXPECT_EQ(desktop.published[0].rtf, "{\\rtf1 hi}");

    // Only private content: the desktop's clipboard is emptied.
    PutText(nullptr, "x");
    ASSERT_TRUE(MJClipboard::Open(nullptr));
    ASSERT_TRUE(MJClipboard::Empty());
    ASSERT_TRUE(MJClipboard::SetData(mine, "only mine"));
    ASSERT_TRUE(MJClipboard::Close());
    // One publication for each finished change: the source, then "x", then the private data.
    // Emptying and setting within one Open and Close do not count separately.
    ASSERT_EQ(desktop.published.size(), 3u);
    EXPECT_FALSE(desktop.published[2].text);
    EXPECT_FALSE(desktop.published[2].rtf);

    // Another program's copy replaces ours when we next look.
    bool gone = false;
    auto* ours = new CountingSource(&gone);
    ours->CacheData(mine, "ours");
    ours->SetClipboard();
    // The foreign copy has text but no rich text, so rtf must be unavailable once it has been
    // taken in.
    desktop.foreign = MJClipboardText{"pasted in", std::nullopt};
    EXPECT_FALSE(MJClipboard::IsFormatAvailable(mine));
    EXPECT_TRUE(gone);
    EXPECT_EQ(Get(MJClipboardFormat::Text), "pasted in"s + '\0');
    EXPECT_FALSE(MJClipboard::IsFormatAvailable(rtf));
    EXPECT_EQ(MJDataSource::GetClipboardOwner(), nullptr);

    // A change from elsewhere that arrives before we write is taken first and
    // so cannot overwrite what we write.
    desktop.foreign = MJClipboardText{"theirs", "{\\rtf1 theirs}"s};
    PutText(nullptr, "mine\0"s);
    EXPECT_EQ(Get(MJClipboardFormat::Text), "mine\0"s);
    // back() is used because only the latest publication matters here, however many came before
    // it.
    EXPECT_EQ(desktop.published.back().text, "mine");
}
} // namespace
