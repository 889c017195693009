// A plug-in for the tests that is built from Peerglass's shared page tools, the way a page
// of another module would use them: it writes value forms on request and registers a page
// that draws screen labels and axis triads.
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>
#include "core/draw_primitives.h"
#include "pages/entities.h"
#include "frame/frame.h"
#include "frame/host.h"
#include "core/name_keys.h"
#include "core/page_text_forms.h"
#include "peerglass/debug_mode.h"
#include "probe_messages.h"
#include "core/screen_label.h"
#include "core/style.h"
#include "core/text_buffer.h"

namespace {

// Answers test requests that arrive as messages. A value form is written into the caller's buffer
// at once, while labels, axes and page requests are kept in the variables below. Message 47 then
// registers the pages asked for up to that point, so a request for a page has to come before it.
// The label page reads the kept values each time it draws, so labels or axes sent later still
// reach a page already registered.
struct Label {
    Vector3 Point;
    std::wstring Text;
};

// These three flags are only ever set, so a request holds for as long as the plug-in stays loaded.
bool registerLabels = false;
bool registerEntities = false;
bool silent = false;
LabelKind labelKind = LabelKind::World;
std::vector<Label> labels;
// Grows with each axes message, whereas the labels are replaced as a whole.
std::vector<ProbeAxes> axes;

class CDebugModeLabels : public CDebugMode {
public:
    const wchar_t* GetName() override { return L"labels"; }

    void WriteText(PageText& text) override
    {
        // Without the base call the page has no header line either, which gives a page with no
        // text at all.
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
            // Copies as many bytes as a Matrix4 has, so the message's array must be at least that
            // large.
            std::memcpy(&matrix, triad.Matrix, sizeof matrix);
            DrawAxes(matrix, triad.Length);
        }
    }
};

// An entity label page whose slots 7 and 8 are plain functions put into a copy of its table at
// the places the entity class's table has them (7 the count, 8 the entity), as a module of
// another compiler would lay them out: it labels the dynamic physics entities.
class CDebugModeProbeEntities : public CDebugModeEntities {
public:
    static constexpr uint32_t DynaPhysList = 48;
    // The number of table entries copied. It must reach past every slot that is called on the
    // page, since a call beyond it would read past the end of entityTable.
    static constexpr int Slots = 10;

    const wchar_t* GetName() override { return L"probe entities"; }
    uint32_t GetEntityCount(const void* block) override { return Count(block); }
    void* GetEntity(const void* block, uint32_t index) override { return Entity(block, index); }
    std::wstring GetEntityLabel(void* entity) override { return KeyLabel(entity); }

    // The overrides and the plain functions both end in these two, so the page gives the same
    // answers through either table. Both use the same list, so that the indexes fit the count.
    static uint32_t Count(const void* block) { return ListCount(block, DynaPhysList); }
    static void* Entity(const void* block, uint32_t index) { return ListEntity(block, DynaPhysList, index); }
};

// The unnamed first parameter takes the object pointer that a virtual call passes.
uint32_t ZB_MEMBER PlainEntityCount(CDebugModeProbeEntities*, const void* block)
{
    return CDebugModeProbeEntities::Count(block);
}

void* ZB_MEMBER PlainEntity(CDebugModeProbeEntities*, const void* block, uint32_t index)
{
    return CDebugModeProbeEntities::Entity(block, index);
}

// The registered page keeps pointing here after RegisterEntities has returned, so the table can't
// be a local.
void* entityTable[CDebugModeProbeEntities::Slots];

void RegisterEntities()
{
    auto* page = new CDebugModeProbeEntities;
    // The object's first word is the pointer to its virtual table.
    void* const* table = *reinterpret_cast<void* const* const*>(page);
    // Copying first keeps the page's own functions in the other slots, and the class's own table
    // stays as it was.
    std::memcpy(entityTable, table, sizeof entityTable);
    entityTable[7] = reinterpret_cast<void*>(&PlainEntityCount);
    entityTable[8] = reinterpret_cast<void*>(&PlainEntity);
    *reinterpret_cast<void**>(page) = entityTable;
    // Registered only after the table is exchanged, so Peerglass never sees the page with its
    // first one.
    RegisterDebugMode(page);
}

void Put(const ProbeFormCall& call, const wchar_t* text)
{
    // wcsncpy adds no terminator when the text fills the space, hence the next line. With a
    // capacity of 8, a text of 10 characters keeps its first 7. The capacity must be at least 1.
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
        // WriteForm passes only three forms on, so this branch is FormBufferFormat.
        written = buffer.Format(L"Trigger %d: %ls at %f", call.Integer, call.ListName, call.Number);
    }
    // Done even when the call reported failure, so the test can see what the buffer holds then.
    Put(call, buffer.Text);
    return written ? 1 : 0;
}

int WriteForm(const ProbeFormCall& call)
{
    // These forms test TextBuffer instead of PageText and report its own success or failure.
    if (call.Form == FormKeyText || call.Form == FormBufferCopyNarrow || call.Form == FormBufferFormat)
        return WriteBuffer(call);
    PageText text;
    switch (call.Form) {
    case FormFloat: WriteFloat(text, call.Number); break;
    case FormStreamFloat: WriteStreamFloat(text, static_cast<float>(call.Number)); break;
    case FormSigned: WriteSigned(text, call.Integer); break;
    // A negative number wraps here: -1 is written from 4294967295.
    case FormUnsigned: WriteUnsigned(text, static_cast<uint32_t>(call.Integer)); break;
    case FormPointer: WritePointer(text, call.Object); break;
    case FormReference: WriteReference(text, call.Object); break;
    case FormCarReference: WriteCarReference(text, call.Object); break;
    case FormNarrowToWide: text << NarrowToWide(call.Narrow); break;
    case FormKeyName: WriteKeyName(text, static_cast<const NameKey*>(call.Object)); break;
    case FormListCount: WriteListCount(text, call.Prefix, call.ListName, call.Object); break;
    case FormEntityListCounts: WriteEntityListCounts(text, call.Prefix, call.Object); break;
    case FormFloatLine: WriteFloatLine(text, L"Value: ", static_cast<float>(call.Number)); break;
    // Returns before Put, so an unknown form leaves the caller's buffer untouched.
    default: return 0;
    }
    Put(call, text.str().c_str());
    return 1;
}

void SetLabels(const ProbeLabels& given)
{
    registerLabels = true;
    labelKind = given.Joint ? LabelKind::Joint : LabelKind::World;
    // Each message replaces the whole set; a count of 0 leaves the page without labels but still
    // asks for it.
    labels.clear();
    for (int i = 0; i < given.Count; ++i) {
        const ProbeLabel& label = given.Labels[i];
        // The text is copied into the label's own string, so the sender's array need not outlive
        // the message.
        labels.push_back({{label.Point[0], label.Point[1], label.Point[2]}, label.Text});
    }
}

} // namespace

int HandleMessage(int message, void* data)
{
    switch (message) {
    case 0:
        // The message's data starts with a pointer, and that pointer is what the style is read
        // from.
        ReadOverlayStyle(host::Read<void*>(data, 0));
        frame::CopyDisplayName("Page Kit Probe");
        return 1;
    case 47:
        // The two checks are independent: one message can register both pages, and each further
        // message 47 makes new ones.
        if (registerLabels)
            RegisterDebugMode(new CDebugModeLabels);
        if (registerEntities)
            RegisterEntities();
        return 1;
    case ProbeFormMessage: return WriteForm(*static_cast<const ProbeFormCall*>(data));
    case ProbeLabelsMessage: SetLabels(*static_cast<const ProbeLabels*>(data)); return 1;
    case ProbeEntitiesMessage: registerEntities = true; return 1;
    case ProbeSilentMessage:
        // Silence is a property of the label page, so that page is asked for as well, even with no
        // labels to draw.
        registerLabels = true;
        silent = true;
        return 1;
    case ProbeAxesMessage:
        // The label page also draws the triads, in DrawWorldB, so axes alone need it too.
        registerLabels = true;
        axes.push_back(*static_cast<const ProbeAxes*>(data));
        return 1;
    default: return 0;
    }
}
