#pragma once
// An embedding program for tests and benchmarks: an application object with a
// script environment, a global object with a "trace" function that writes to
// a recording console, script-declared functions made callable, and a loop
// that steps a session to its end on the test clock.

#include "MJUTIL/MJApp.h"
#include "platform/os/MJOSClock.h"
#include "script/MJScriptCodeNameTable.h"
#include "script/MJScriptEnvironment.h"
#include "script/MJScriptGlobalObject.h"
#include "script/MJScriptParser.h"
#include "script/MJScriptSession.h"
#include "script/MJScriptStandardFunction.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace MJScriptTesting
{

class App : public MJApp
{
public:
    MJInstanceHandle GetHInstance() override { return nullptr; }
    MJUpdateController* GetUpdateController() override { return nullptr; }
    MJSoundManager* GetMJSoundManager() override { return nullptr; }
    MJScriptEnvironment* GetScriptEnvironment() override { return &m_environment; }

private:
    MJScriptEnvironment m_environment;
};

class Console : public MJScriptConsole
{
public:
    void OutputConsole(const char* pane, const char* text) override
    {
        m_lines.emplace_back(text);
        m_panes.emplace_back(pane != nullptr ? pane : "(default)");
    }
    std::vector<std::string> m_lines;
    // The pane of each line; "(default)" for none.
    std::vector<std::string> m_panes;
};

struct Error
{
    int m_code;
    int m_line;
    std::string m_parameter;
};

class Session : public MJScriptSession
{
public:
    using MJScriptSession::MJScriptSession;

    void ReportRuntimeError(MJScriptRuntimeException* error) override
    {
        m_errors.push_back({error->GetErrorCode(), error->GetCodePosition().m_line,
                            static_cast<const char*>(error->GetParameter1())});
    }
    AbortStatus GetAbortStatus() override
    {
        ++m_polls;
        if (m_abortAnswer)
            return m_abortAnswer(m_polls);
        return MJScriptSession::GetAbortStatus();
    }
    void ScriptFinished() override { ++m_finished; }
    MJScriptExecutionContext*
    CreateGlobalExecutionContext(const MJScriptStatementList* code) override
    {
        MJScriptExecutionContext* context = MJScriptSession::CreateGlobalExecutionContext(code);
        if (m_onContext)
            m_onContext(context);
        return context;
    }

    std::vector<Error> m_errors;
    int m_finished = 0;
    int m_polls = 0;
    // Answers the poll of the given number (counted from 1) instead of the base.
    std::function<AbortStatus(int)> m_abortAnswer;
    // Sees each new global context before it runs.
    std::function<void(MJScriptExecutionContext*)> m_onContext;
};

// trace(value): one console line with the value's text.
inline MJScriptStatus Trace(MJScriptExecutionContext* context, MJScriptValue* arguments, int count,
                            const MJScriptValue&)
{
    MJScriptValue text = count > 0 ? arguments[0] : MJScriptValue();
    text.ToString();
    context->OutputConsole(nullptr, text.GetString() != nullptr ? text.GetString() : "");
    return MJScriptStatus::Normal;
}

// One script: parsed, its functions put on the global object, run by a
// session. The host lives on the calling thread while it exists.
class Host
{
public:
    // The host's application is the thread's while the host is used; two
    // hosts may live at once, but only the newer one is used until it goes.
    Host() : m_previousApp(GetMJApp())
    {
        SetMJApp(&m_app);
        MJScriptEnvironment::Get()->Init();
        MJScriptEnvironment::Get()->Restart();
        m_global = new MJScriptGlobalObject;
        m_global->SetupObject();
        MJScriptValue trace(static_cast<MJScriptObject*>(new MJScriptBuiltInFunction(&Trace)));
        trace.SetAttributes(MJScriptValue::DontEnum);
        m_global->Put("trace", trace);
        MJOSClock::SetTestTime(1000);
    }
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;
    ~Host()
    {
        SetMJApp(&m_app);
        m_session.reset();
        m_parser.reset();
        m_names.reset();
        if (MJScriptObjectTable* table = MJScriptObjectTable::GetTable())
            table->ResetTable();
        delete m_global;
        MJScriptEnvironment::Get()->Close();
        SetMJApp(m_previousApp);
        MJOSClock::UseRealClock();
        MJScriptSession::SetEscapeKeyTest(nullptr);
    }

    // Parses the text (lines counted from 1) and makes a session over it.
    // Answers the parser's error text; empty when the text parsed.
    std::string Load(const char* text)
    {
        m_session.reset();
        m_names = std::make_unique<MJScriptCodeNameTable>("test", 1000000);
        m_parser = std::make_unique<MJScriptParser>(m_names.get());
        MJString errors;
        bool parsed = m_parser->Parse(text, errors);
        if (!parsed && errors.GetLength() == 0)
            errors = "aborted";
        for (MJScriptFunctionDefinition* definition : m_parser->GetFunctionList())
        {
            MJScriptValue function(static_cast<MJScriptObject*>(
                new MJScriptStandardFunctionInstance(definition, definition->GetName())));
            m_global->Put(definition->GetName(), function);
        }
        m_session = std::make_unique<Session>(m_parser->GetTree(), m_global, nullptr, &m_console);
        return static_cast<const char*>(errors);
    }

    // A fresh session over the text loaded last, to run it again.
    void NewSession()
    {
        m_session = std::make_unique<Session>(m_parser->GetTree(), m_global, nullptr, &m_console);
    }

    // Steps the session until it finishes; a wait moves the test clock on by
    // its delay. Answers the number of steps.
    int RunToEnd(int maxSteps = 100000)
    {
        int steps = 0;
        while (steps < maxSteps)
        {
            ++steps;
            if (m_session->RunNextStatement())
                break;
            MJOSClock::AdvanceTestTime(static_cast<uint32_t>(m_session->GetWaitDelay()));
        }
        return steps;
    }

    // The completion value of the global code, as text.
    std::string CompletionValue()
    {
        MJScriptValue value = m_session->GetRootExecutionContext()->GetReturnValue();
        value.ToString();
        return value.GetString() != nullptr ? value.GetString() : "";
    }
    // Puts a native function on the global object.
    void AddFunction(const char* name, MJScriptNativeFunction function)
    {
        MJScriptValue value(static_cast<MJScriptObject*>(new MJScriptBuiltInFunction(function)));
        value.SetAttributes(MJScriptValue::DontEnum);
        m_global->Put(name, value);
    }

    MJScriptStatementList* GetTree() { return m_parser->GetTree(); }
    App& GetApp() { return m_app; }
    Session& GetSession() { return *m_session; }
    MJScriptGlobalObject* GetGlobal() { return m_global; }
    std::vector<std::string>& Lines() { return m_console.m_lines; }
    std::vector<std::string>& Panes() { return m_console.m_panes; }
    MJScriptObjectTable* Table() { return MJScriptObjectTable::GetTable(); }

private:
    MJApp* m_previousApp;
    App m_app;
    Console m_console;
    MJScriptGlobalObject* m_global = nullptr;
    std::unique_ptr<MJScriptCodeNameTable> m_names;
    std::unique_ptr<MJScriptParser> m_parser;
    std::unique_ptr<Session> m_session;
};

} // namespace MJScriptTesting
