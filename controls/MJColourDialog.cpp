#include "controls/MJColourDialog.h"

#include "platform/gui/MJDialogService.h"

MJColourDialog::MJColourDialog(MJColour initial, MJWnd* parent)
    : m_parent(parent), m_colour(initial)
{
}

MJColourDialog::~MJColourDialog() = default;

int MJColourDialog::DoModal()
{
    MJColourDialogRequest request;
    request.owner = m_parent;
    request.colour = m_colour;
    request.customColoursKey = static_cast<const char*>(m_customColoursKey);
    request.windowPositionKey = static_cast<const char*>(m_windowPositionKey);
    request.windowStateKey = static_cast<const char*>(m_windowStateKey);
    MJColourDialogAnswer answer = MJDialogService::ColourDialog(request);
    if (!answer.ok)
        return MJID::Cancel;
    m_colour = answer.colour;
    return MJID::OK;
}
