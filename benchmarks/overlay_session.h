#pragma once
// Peerglass started on the loaded world with its pages built, for the benchmarks that run whole
// frames of its pages: it steps through the page list with T and keeps the index of the page it
// shows (0 the off entry).
#include <string>
#include <vector>
#include "forgekit/host_calls.h"
#include "forgekit/render.h"
#include "launcher/launcher.h"

// The shown page's name, from the header of the overlay's text; empty while the overlay is off.
inline std::string ShownPageName()
{
    static const std::wstring Header = L"Debug mode: ";
    const std::wstring text = fk::OverlayPageText(fk::DrawCalls());
    const size_t end = text.find(L" (");
    if (text.rfind(Header, 0) != 0 || end == std::wstring::npos)
        return "";
    const std::wstring name = text.substr(Header.size(), end - Header.size());
    return std::string(name.begin(), name.end());
}

class OverlaySession {
public:
    explicit OverlaySession(const std::vector<std::string>& modules) : launcher_(ZORB_PLUGIN_DIR)
    {
        launcher_.Load(modules);
        launcher_.Start();
        launcher_.BuildPages();
    }
    ~OverlaySession()
    {
        launcher_.Stop();
        launcher_.Shutdown();
    }
    OverlaySession(const OverlaySession&) = delete;
    OverlaySession& operator=(const OverlaySession&) = delete;

    // One whole frame on a cleared record of draw calls; the clearing is the testbed's.
    void Frame()
    {
        fk::ClearDrawCalls();
        launcher_.Frame();
    }

    // One frame with its host calls logged: what a replay is made from.
    void LoggedFrame()
    {
        fk::ClearDrawCalls();
        fk::LogHostCalls(true);
        launcher_.Frame();
        fk::LogHostCalls(false);
    }

    std::wstring DrawOverlay()
    {
        Frame();
        return fk::OverlayPageText(fk::DrawCalls());
    }

    // The page names in list order, walking once round from the off entry.
    std::vector<std::string> Pages()
    {
        std::vector<std::string> pages;
        for (Next(); shown_ != 0; Next())
            pages.push_back(ShownPageName());
        return pages;
    }

    void Show(size_t index)
    {
        while (shown_ != index)
            Next();
    }

private:
    void Next()
    {
        launcher_.Key(testbed::KeyT);
        ++shown_;
        if (DrawOverlay().empty())
            shown_ = 0;
    }

    testbed::Launcher launcher_;
    size_t shown_ = 0;
};
