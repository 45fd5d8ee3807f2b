#pragma once
// Answers the text format toolbar for whole text flows: it shows the style a
// set of flows has in common and applies a style to every character of every
// flow of the set as one undoable command. The derived class supplies the
// flows and the undo list.
#include <vector>

#include "basic/MJCommand.h"
#include "basic/MJUndoList.h"
#include "text/MJATextFlow.h"
#include "text/MJATextFormatEditController.h"

class MJATextGlobalEditController : public MJATextFormatEditController
{
public:
    // What a command does; it names the command.
    enum CommandType : int
    {
        CommandDelete = 1,
        CommandItemStyle = 2,
        CommandParagraphStyle = 3,
        CommandCut = 4,
        CommandPaste = 5,
        CommandTyping = 6
    };

    MJATextGlobalEditController() = default;
    ~MJATextGlobalEditController() override;

    // What the flows share; null when there are none.
    MJAutoInterface2<MJATextItemStyle> GetItemStyle() override;
    MJAutoInterface2<MJATextParagraphStyle> GetParagraphStyle() override;
    // Every flow in one command; nothing when no flow would change.
    void ChangetItemStyle(MJAutoInterface2<MJATextItemStyle> style) override;
    void ChangeParagraphStyle(MJAutoInterface2<MJATextParagraphStyle> style) override;
    void TextFormatSetFocus() override;

    virtual void TextGetFlows(std::vector<MJATextFlow*>& flows) = 0;
    // Null: changes are made at once and not recorded.
    virtual MJEditor::MJUndoList* TextGetUndoList();
    // The number is for derived classes; this class passes 0.
    virtual MJEditor::MJCommand* TextStartCommand(CommandType type, int number);
    virtual void TextCommitCommand(MJEditor::MJCommand* command);
    virtual void TextCancelCommand(MJEditor::MJCommand* command);
    // Applies the style to the whole flow (through the command when there is
    // one), leaving the flow's selection and insertion type as they were.
    virtual void TextSetItemStyle(MJATextFlow* flow, MJAutoInterface2<MJATextItemStyle> style,
                                  MJEditor::MJCommand* command);
    virtual void TextSetParagraphStyle(MJATextFlow* flow,
                                       MJAutoInterface2<MJATextParagraphStyle> style,
                                       MJEditor::MJCommand* command);

    // The style the whole flow shares.
    MJAutoInterface2<MJATextItemStyle> GetFlowMergedItemStyle(MJATextFlow* flow);
    MJAutoInterface2<MJATextParagraphStyle> GetFlowMergedParagraphStyle(MJATextFlow* flow);

    static const char* GetCommandDescription(int type);
};
