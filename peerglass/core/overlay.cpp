#include "overlay.h"
#include <string>
#include "frame/contained.h"
#include "host_font.h"
#include "registry.h"
#include "style.h"

namespace {

// One stream serves every draw, since making a stream and its locale costs more than most pages'
// text. Its storage is kept while the page list stands, so a page's text is written into memory
// already grown instead of regrowing it on every draw.
PageText& Stream()
{
    static PageText stream;
    return stream;
}

// Room for the longest built-in page; a longer text grows the storage once.
constexpr size_t ReservedCharacters = 2048;

// Before each draw the stream is given what a new stream has: no text, no error state, decimal
// base, precision 6, no width, a space fill, no exceptions and the classic locale.
PageText& EmptyPageText()
{
    PageText& stream = Stream();
    if (!stream.view().empty()) {
        std::wstring storage = std::move(stream).str();
        storage.clear();
        stream.str(std::move(storage));
    }
    stream.clear();
    stream.exceptions(std::ios_base::goodbit);
    stream.flags(std::ios_base::skipws | std::ios_base::dec);
    stream.precision(6);
    stream.width(0);
    stream.fill(L' ');
    if (stream.getloc() != std::locale::classic())
        stream.imbue(std::locale::classic());
    return stream;
}

// The page's text taken out of the stream for drawing, in one piece; its storage goes back to
// the stream afterwards.
class DrawnText {
public:
    explicit DrawnText(PageText& stream) : stream_(stream), text_(std::move(stream).str()) { }
    ~DrawnText()
    {
        text_.clear();
        stream_.str(std::move(text_));
    }
    DrawnText(const DrawnText&) = delete;
    DrawnText& operator=(const DrawnText&) = delete;

    const std::wstring& Text() const { return text_; }

private:
    PageText& stream_;
    std::wstring text_;
};

} // namespace

// Storage that cannot be had now is left to the first draw that needs it.
void ReservePageText()
{
    frame::Contained([] {
        std::wstring storage;
        storage.reserve(ReservedCharacters);
        Stream().str(std::move(storage));
    });
}

void ReleasePageText()
{
    Stream().str(std::wstring());
}

void DrawOverlay()
{
    void* ctx = GetRenderContext();
    void* dctx = DrawContext();
    SetViewWindow(ctx, 0, 0, 1, 1);
    void* display = GetDisplay();
    PushMatrixStack(ctx, 1);
    PushMatrixStack(ctx, 2);
    RenderContextSettingA(ctx, 0);
    const float aspect = static_cast<float>(DisplayWidth(display)) / static_cast<float>(DisplayHeight(display));
    SetPerspective(ctx, 0.1f, 10.0f, 1.5708f, aspect);
    RenderContextSettingB(ctx, 0);
    RenderContextSettingC(ctx, 0);
    DrawContextSettingA(dctx, 0);
    DrawContextSettingB(dctx, 0);
    const Matrix4 plane = Translation(-0.5f, -0.5f / aspect, 0.5f);
    PushLoadMatrix(dctx, 0, &plane);
    // A page whose drawing fails leaves the projection to be restored all the same.
    if (CDebugMode* mode = CurrentMode())
        frame::Contained([&] { mode->Draw(aspect); });
    PopMatrix(dctx, 0);
    PopMatrixStack(ctx, 1);
    PopMatrixStack(ctx, 2);
}

void DrawPageText(CDebugMode& mode, float aspect, void* font)
{
    void* dctx = DrawContext();
    PageText& stream = EmptyPageText();
    mode.WriteText(stream);
    if (stream.tellp() <= 0)
        return;
    const Matrix4 origin = Translation(0.003f, 1.0f / aspect - 0.003f - 0.0071875f, 0.0f);
    const float s = 0.01f / font::Size(font);
    const Matrix4 scaled = Multiply(Scale(s, s, s), origin);
    const DrawnText drawn(stream); // before the push: nothing after it may throw
    const wchar_t* text = drawn.Text().c_str();
    PushMultMatrix(dctx, 0, &scaled);
    void* ctx = GetRenderContext();
    switch (Style().BackgroundStyle) {
    case BackgroundDropShadow: {
        const Matrix4 shadow = Translation(2.0f, -2.0f, 0.0f);
        PushMultMatrix(ctx, 0, &shadow);
        font::DrawText(font, text, Style().BackgroundColour);
        PopMatrix(ctx, 0);
        break;
    }
    case BackgroundRectangle: {
        const float w = font::TextWidth(font, text);
        const float h = font::TextHeight(font, text);
        const float m5 = font::MetricFive(font);
        const float m6 = font::MetricSix(font);
        const uint32_t colour = RectangleColour();
        DrawRect({0.0f, m6 - (h - m5)}, {w, h - m5}, colour, colour, colour, colour);
        break;
    }
    default: break;
    }
    font::DrawText(font, text, Style().ForegroundColour);
    PopMatrix(dctx, 0);
}
