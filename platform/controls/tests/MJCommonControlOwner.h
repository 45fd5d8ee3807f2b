#pragma once
// A parent for the common controls' tests: it writes down their scroll
// requests and notifications by name, one line each, and answers
// notifications as a test tells it:
//     "H TB_THUMBTRACK 46"    (HScroll or VScroll, the code, the position where it counts)
//     "V SB_THUMBPOSITION 5"
//     "TCN_SELCHANGING"       (Notify, by the sender's class)
//     "UDN_DELTAPOS 5 1"      (with the position and the change)

#include <functional>
#include <string>
#include <vector>

#include "platform/controls/MJControlMessages.h"
#include "platform/gui/MJScrollInfo.h"
#include "platform/gui/MJWnd.h"

class MJCommonControlOwner : public MJWnd
{
public:
    std::intptr_t WindowProc(MJMessage& msg) override
    {
        if (msg.message == MJMsg::HScroll || msg.message == MJMsg::VScroll)
        {
            MJWnd* from = MJWnd::FromHandle(static_cast<MJWindowHandle>(msg.data));
            bool trackBar = from && from->GetClassName() == "TrackBar";
            unsigned code = msg.param & 0xFFFF;
            int pos = static_cast<std::int16_t>((msg.param >> 16) & 0xFFFF);
            std::string line =
                std::string(msg.message == MJMsg::HScroll ? "H " : "V ") + CodeName(code, trackBar);
            // Thumb requests carry a position; the up-down control's end carries one too.
            if (code == MJSB::ThumbPosition || code == MJSB::ThumbTrack ||
                (!trackBar && code == MJSB::EndScroll))
                line += " " + std::to_string(pos);
            m_log.push_back(line);
            return 0;
        }
        if (msg.message == MJMsg::Notify && msg.data)
        {
            auto* header = reinterpret_cast<MJNotifyHeader*>(msg.data);
            MJWnd* from = MJWnd::FromHandle(header->from);
            std::string line = MJControlNotificationName(from ? from->GetClassName() : "",
                                                         static_cast<unsigned>(header->code));
            if (header->code == MJUDN::DeltaPos)
            {
                auto* change = reinterpret_cast<MJNMUpDown*>(msg.data);
                line += " " + std::to_string(change->iPos) + " " + std::to_string(change->iDelta);
            }
            m_log.push_back(line);
            return m_onNotify ? m_onNotify(*header) : 0;
        }
        return MJWnd::WindowProc(msg);
    }

    std::vector<std::string> Take()
    {
        std::vector<std::string> taken;
        taken.swap(m_log);
        return taken;
    }

    std::vector<std::string> m_log;
    // Answers a notification (0 when unset).
    std::function<std::intptr_t(MJNotifyHeader&)> m_onNotify;

private:
    static std::string CodeName(unsigned code, bool trackBar)
    {
        static const char* const scroll[] = {
            "SB_LINEUP",     "SB_LINEDOWN", "SB_PAGEUP", "SB_PAGEDOWN",  "SB_THUMBPOSITION",
            "SB_THUMBTRACK", "SB_TOP",      "SB_BOTTOM", "SB_ENDSCROLL",
        };
        static const char* const track[] = {
            "TB_LINEUP",     "TB_LINEDOWN", "TB_PAGEUP", "TB_PAGEDOWN", "TB_THUMBPOSITION",
            "TB_THUMBTRACK", "TB_TOP",      "TB_BOTTOM", "TB_ENDTRACK",
        };
        if (code > 8)
            return "#" + std::to_string(code);
        return trackBar ? track[code] : scroll[code];
    }
};
