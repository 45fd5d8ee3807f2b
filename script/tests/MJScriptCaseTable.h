#pragma once
// Tables of scripts run end to end: the trace lines each writes, or the code
// and line of the first runtime error it reports.

#include "script/testing/MJScriptTestHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace MJScriptTesting
{
struct Case
{
    std::string m_script;
    std::vector<std::string> m_trace;
    int m_errorCode = -1;
    int m_errorLine = -1;
};

inline void RunCases(const std::vector<Case>& cases)
{
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_script);
        Host host;
        ASSERT_EQ(host.Load(c.m_script.c_str()), "");
        host.RunToEnd();
        EXPECT_EQ(host.Lines(), c.m_trace);
        const auto& errors = host.GetSession().m_errors;
        if (c.m_errorCode < 0)
        {
            EXPECT_TRUE(errors.empty())
                << "error " << errors.front().m_code << " at line " << errors.front().m_line;
        }
        else
        {
            ASSERT_FALSE(errors.empty());
            EXPECT_EQ(errors.front().m_code, c.m_errorCode);
            if (c.m_errorLine >= 0)
            {
                EXPECT_EQ(errors.front().m_line, c.m_errorLine);
            }
        }
    }
}
} // namespace MJScriptTesting
