#pragma once
// Which page of the help answers a help request: the dialogs, views, option
// pages and effect and action types ask with a ZANHelpId (the asking
// component's GUID and a number for its page), and the map gives the path of
// a topic inside the help ("::/Reference/Options.htm").

#include <cstddef>
#include <map>

#include "MJUTIL/MJString.h"
#include "editor-core/host/ZANHelpId.h"

class HLXHelpTopicMap
{
public:
    // Filled with every topic the program's help has a page for.
    HLXHelpTopicMap();
    HLXHelpTopicMap(const HLXHelpTopicMap&) = delete;
    HLXHelpTopicMap& operator=(const HLXHelpTopicMap&) = delete;
    ~HLXHelpTopicMap();

    // The topic of an equal id (GUID and number); empty when there is none.
    MJString GetTopic(const ZANHelpId& id) const;
    // The entry for the id, made with an empty path when missing.
    MJString& operator[](const ZANHelpId& id);

    std::size_t GetSize() const { return m_topics.size(); }
    // Every (id, path) in key order.
    template <typename Visit> void ForEach(Visit visit) const
    {
        for (const auto& [id, path] : m_topics)
            visit(id, path);
    }

private:
    struct Less
    {
        bool operator()(const ZANHelpId& a, const ZANHelpId& b) const
        {
            if (a.m_guid != b.m_guid)
                return a.m_guid < b.m_guid;
            return a.m_topic < b.m_topic;
        }
    };
    std::map<ZANHelpId, MJString, Less> m_topics;
};
