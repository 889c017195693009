// A plug-in for the tests that is built from Peerglass's shared page tools, the way a page
// of another module would use them: it writes value forms on request and registers a page
// that draws screen labels and axis triads.
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>
#include "draw_primitives.h"
#include "frame/frame.h"
#include "frame/host.h"
#include "name_keys.h"
#include "page_text_forms.h"
#include "peerglass/debug_mode.h"
#include "probe_messages.h"
#include "screen_label.h"
#include "style.h"
#include "text_buffer.h"

namespace {

struct Label {
    Vector3 Point;
    std::wstring Text;
};

bool registerLabels = false;
bool silent = false;
LabelKind labelKind = LabelKind::World;
std::vector<Label> labels;
std::vector<ProbeAxes> axes;

class CDebugModeLabels : public CDebugMode {
public:
    const wchar_t* GetName() override { return L"labels"; }

    void WriteText(PageText& text) override
    {
        if (!silent)
            CDebugMode::WriteText(text);
    }

    void DrawWithFont(float aspect, void* font) override
    {
        CDebugMode::DrawWithFont(aspect, font);
        ScreenLabel screen(font, labelKind);
        for (const Label& label : labels)
            screen.Draw(label.Point, label.Text.c_str());
    }

    void DrawWorldB() override
    {
        for (const ProbeAxes& triad : axes) {
            Matrix4 matrix;
            std::memcpy(&matrix, triad.Matrix, sizeof matrix);
            DrawAxes(matrix, triad.Length);
        }
    }
};

void Put(const ProbeFormCall& call, const wchar_t* text)
{
    std::wcsncpy(call.Out, text, call.Capacity - 1);
    call.Out[call.Capacity - 1] = 0;
}

int WriteBuffer(const ProbeFormCall& call)
{
    TextBuffer buffer;
    bool written = false;
    if (call.Form == FormKeyText) {
        CopyKeyName(buffer, static_cast<const NameKey*>(call.Object));
        written = true;
    } else if (call.Form == FormBufferCopyNarrow) {
        written = buffer.CopyNarrow(call.Narrow);
    } else {
        written = buffer.Format(L"Trigger %d: %ls at %f", call.Integer, call.ListName, call.Number);
    }
    Put(call, buffer.Text);
    return written ? 1 : 0;
}

int WriteForm(const ProbeFormCall& call)
{
    if (call.Form == FormKeyText || call.Form == FormBufferCopyNarrow || call.Form == FormBufferFormat)
        return WriteBuffer(call);
    PageText text;
    switch (call.Form) {
    case FormFloat: WriteFloat(text, call.Number); break;
    case FormStreamFloat: WriteStreamFloat(text, static_cast<float>(call.Number)); break;
    case FormSigned: WriteSigned(text, call.Integer); break;
    case FormUnsigned: WriteUnsigned(text, static_cast<uint32_t>(call.Integer)); break;
    case FormPointer: WritePointer(text, call.Object); break;
    case FormReference: WriteReference(text, call.Object); break;
    case FormCarReference: WriteCarReference(text, call.Object); break;
    case FormNarrowToWide: text << NarrowToWide(call.Narrow); break;
    case FormKeyName: WriteKeyName(text, static_cast<const NameKey*>(call.Object)); break;
    case FormListCount: WriteListCount(text, call.Prefix, call.ListName, call.Object); break;
    case FormEntityListCounts: WriteEntityListCounts(text, call.Prefix, call.Object); break;
    case FormFloatLine: WriteFloatLine(text, L"Value: ", static_cast<float>(call.Number)); break;
    default: return 0;
    }
    Put(call, text.str().c_str());
    return 1;
}

void SetLabels(const ProbeLabels& given)
{
    registerLabels = true;
    labelKind = given.Joint ? LabelKind::Joint : LabelKind::World;
    labels.clear();
    for (int i = 0; i < given.Count; ++i) {
        const ProbeLabel& label = given.Labels[i];
        labels.push_back({{label.Point[0], label.Point[1], label.Point[2]}, label.Text});
    }
}

} // namespace

int HandleMessage(int message, void* data)
{
    switch (message) {
    case 0:
        ReadOverlayStyle(host::Read<void*>(data, 0));
        frame::CopyDisplayName("Page Kit Probe");
        return 1;
    case 47:
        if (registerLabels)
            RegisterDebugMode(new CDebugModeLabels);
        return 1;
    case ProbeFormMessage:
        return WriteForm(*static_cast<const ProbeFormCall*>(data));
    case ProbeLabelsMessage:
        SetLabels(*static_cast<const ProbeLabels*>(data));
        return 1;
    case ProbeSilentMessage:
        registerLabels = true;
        silent = true;
        return 1;
    case ProbeAxesMessage:
        registerLabels = true;
        axes.push_back(*static_cast<const ProbeAxes*>(data));
        return 1;
    default:
        return 0;
    }
}
