#pragma once
// The text format commands (character and paragraph styles) in the
// edition's frame views: they act on the whole text of every text object
// whose instances are selected on the view's timeline, as one step of that
// timeline's project, with each object's page fitted to its restyled text in
// the same step. The view says which timeline that is.

#include "text/MJATextGlobalEditController.h"

class ZANTimeline;

class HLXTextGlobalEditController : public MJATextGlobalEditController
{
public:
    HLXTextGlobalEditController() = default;
    HLXTextGlobalEditController(const HLXTextGlobalEditController&) = delete;
    HLXTextGlobalEditController& operator=(const HLXTextGlobalEditController&) = delete;
    ~HLXTextGlobalEditController() override;

    // The flow of every selected text object, in selection order; nothing
    // unless every selected instance is a text object's.
    void TextGetFlows(std::vector<MJATextFlow*>& flows) override;
    // The undo list of the timeline's project; none without a timeline.
    MJEditor::MJUndoList* TextGetUndoList() override;
    // The base's command, telling the views that each selected text object
    // changed.
    MJEditor::MJCommand* TextStartCommand(CommandType type, int number) override;
    // Fits each selected text object to its text under the command, then
    // commits it.
    void TextCommitCommand(MJEditor::MJCommand* command) override;

    // The timeline whose selected instances are edited; null for none.
    virtual ZANTimeline* GetTimeline() = 0;
};
