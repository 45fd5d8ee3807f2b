// libFuzzer target of pasting another program's text into a text object: the
// input is what that program left on the desktop's clipboard, plain text, rich
// text or both, which the text editing's Paste takes into the object's text
// (the rich text when it looks like RTF, else the plain text). The object is
// then measured, drawn and published, and undoing the paste gives its text
// back as it was.
//
// The input's first byte says which forms the clipboard holds (bit 0 the
// plain text, bit 1 the rich text; neither is both) and whether the paste
// replaces the whole text (bit 2) or goes in the middle of it; the rest is the
// plain text, a zero byte, then the rich text.

#include "basic-objects/objects/ZANTextObject.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/model/MJSWFEditorMovie.h"
#include "editor-core/model/ZANDrawInfo.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANPublishContext.h"
#include "editor-core/model/ZANUndoList.h"
#include "editor-core/vector/MJVEDrawBuffer.h"
#include "platform/gui/MJClipboard.h"
#include "platform/gui/MJDialogService.h"
#include "platform/gui/MJGuiBackend.h"
#include "platform/gui/MJWindowManager.h"
#include "text/MJATextEditController.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

extern "C" void ZANBasicObjectsEntryRegister();

namespace
{
// A back-end whose desktop clipboard another program has just filled.
class ForeignClipboardBackend : public MJHeadlessBackend
{
public:
    bool SharesClipboard() const override { return true; }
    bool TakeForeignClipboard(MJClipboardText& content) override
    {
        if (!m_foreign)
            return false;
        content = *m_foreign;
        m_foreign.reset();
        return true;
    }

    std::optional<MJClipboardText> m_foreign;
};

// The text editing of one object's text, its commands in the project's
// history.
class Editor : public MJATextEditController
{
public:
    explicit Editor(ZANFile& file) : m_file(file) {}
    void UpdateCaret(int, MJATextFlow::IndexType) override {}
    void SetCursor(CursorType) override {}
    void ConvertTextToScreen(MJDrawPoint&) override {}
    MJEditor::MJUndoList* GetUndoList() override { return &m_file.GetUndoList(); }

private:
    ZANFile& m_file;
};

ForeignClipboardBackend* ms_backend = nullptr;

void App()
{
    static ZANEditorApp* app = []
    {
        auto* made = new ZANEditorApp;
        made->InitialiseHostServices();
        ZANBasicObjectsEntryRegister();
        return made;
    }();
    (void)app;
}

std::string Text(const MJATextFlow& flow)
{
    MJATextFlow copy(flow);
    copy.SetSelection(0, copy.GetLength());
    return static_cast<const char*>(copy.GetSelectedText());
}

void Exercise(ZANTextObject& text)
{
    text.GetBoundingRectTwips();
    MJVEDrawBuffer buffer;
    if (buffer.Create(64, 32, 32, nullptr))
    {
        ZANDrawInfo info(MJVEDisplayInfo{0, 0, 500}, &buffer.GetDC());
        info.m_drawBuffer = &buffer;
        text.DrawInstance(MJAutoInterface2<const ZANObjectInstance>(new ZANObjectInstance), info);
    }
    MJSWFEditorMovie movie;
    ZANPublishContext context(movie, nullptr);
    text.BeginPublish();
    text.GetFlashObject(context);
    text.EndPublish();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    App();
    auto backend = std::make_unique<ForeignClipboardBackend>();
    ms_backend = backend.get();
    MJWindowManager::SetBackend(std::move(backend));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const unsigned flags = data[0];
    const char* rest = reinterpret_cast<const char*>(data + 1);
    const std::string body(rest, size - 1);
    const std::size_t zero = body.find('\0');
    MJClipboardText foreign;
    if ((flags & 3) != 2)
        foreign.text = body.substr(0, zero);
    if ((flags & 3) != 1)
        foreign.rtf = zero == std::string::npos ? body : body.substr(zero + 1);
    // Messages go nowhere: nobody is there to answer them.
    MJDialogScript script;
    MJDialogService::SetScript(&script);
    MJClipboard::Reset();
    ms_backend->m_foreign = foreign;
    {
        ZANFile file;
        MJAutoInterface2<ZANTextObject> text(new ZANTextObject);
        MJATextFormattedFlow& flow = text->GetTextFlow();
        flow.ReplaceSelection("Pasted into");
        text->UpdateSize(nullptr);
        file.InsertObject(MJAutoInterface2<ZANObject>(text), 0, nullptr);
        const std::string before = Text(flow);
        Editor editor(file);
        editor.AttachText(&flow);
        if (flags & 4)
            flow.SetSelection(0, flow.GetLength());
        else
            flow.SetSelection(6, 6);
        editor.OnEditPasteCommand(nullptr);
        text->UpdateSize(nullptr);
        Exercise(*text);
        if (file.GetUndoList().GetTotalCommands() == 1)
        {
            file.GetUndoList().UndoCommand();
            text->UpdateSize(nullptr);
            if (Text(flow) != before)
                std::abort();
            Exercise(*text);
        }
        editor.DetachText();
    }
    MJClipboard::Reset();
    MJDialogService::SetScript(nullptr);
    return 0;
}
