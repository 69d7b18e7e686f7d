// The browser build's link to the page: the host calls into its script, and the page is the terminal.
#include <emscripten.h>

#include <array>
#include <string>

#include "platform/cp437.h"
#include "platform/terminal.h"
#include "platform/web_console.h"

// Module.zeltHost is the page's side (web/host.js); each call hands it plain numbers or memory.
EM_JS(void, zelt_host_glyphs, (const char* utf8), { Module.zeltHost.glyphs(UTF8ToString(utf8)); });
// The cells pointer is a byte address, so shifting it right by one gives its index in the 16-bit
// heap view, and the subarray covers the 2000 cells of the 80 by 25 screen; ">>> 0" keeps a row
// mask with bit 31 set from reading as negative in the script.
EM_JS(void, zelt_host_show, (const std::uint16_t* cells, std::uint32_t changed, int x, int y, int cursor), {
  Module.zeltHost.show(HEAPU16.subarray(cells >> 1, (cells >> 1) + 80 * 25), changed >>> 0, x, y, cursor);
});
// The length bounds how many bytes are read, so the text is taken exactly as the std::string holds
// it.
EM_JS(void, zelt_host_text, (const char* utf8, int length), {
  Module.zeltHost.text(UTF8ToString(utf8, length));
});
EM_JS(void, zelt_host_beep, (), { Module.zeltHost.beep(); });
EM_JS(int, zelt_host_attended, (), { return Module.zeltHost.attended() ? 1 : 0; });
// EM_ASYNC_JS lets the compiled code wait on the page's promise, which is how NextKey and Wait can
// block until the player acts.
EM_ASYNC_JS(int, zelt_host_next_key, (), { return await Module.zeltHost.nextKey(); });
EM_ASYNC_JS(void, zelt_host_wait, (int milliseconds), { await Module.zeltHost.wait(milliseconds); });
EM_JS(int, zelt_host_keeps_progress, (), { return Module.zeltHost.keepsProgress() ? 1 : 0; });
// The save text is copied out of memory with slice; the five colour values follow the order
// Progress fills them in.
EM_JS(void, zelt_host_progress, (const char* data, int length, const int* colours), {
  Module.zeltHost.progress(HEAPU8.slice(data, data + length), Array.from(HEAP32.subarray(colours >> 2, (colours >> 2) + 5)));
});
// Anything but an array of exactly five leaves the colours unwritten and returns 0; "| 0" turns
// each value into an integer.
EM_JS(int, zelt_host_resume_colours, (int* colours), {
  const kept = Module.zeltHost.resumeColours();
  if (!Array.isArray(kept) || kept.length !== 5) return 0;
  HEAP32.set(kept.map((c) => c | 0), colours >> 2);
  return 1;
});
// The path is copied into out (size bytes); -1 when it does not fit.
EM_JS(int, zelt_host_resume_path, (char* out, int size), {
  const path = Module.zeltHost.resumePath() || "";
  if (lengthBytesUTF8(path) >= size) return -1;
  stringToUTF8(path, out, size);
  return lengthBytesUTF8(path);
});
// cells must hold 2000 entries; the cursor's x and y land in the two ints at xy, and nothing is
// written when 0 is returned.
EM_JS(int, zelt_host_resume_screen, (std::uint16_t* cells, int* xy), {
  const kept = Module.zeltHost.resumeScreen();
  if (!kept || !kept.cells || kept.cells.length !== 80 * 25) return 0;
  HEAPU16.set(kept.cells, cells >> 1);
  HEAP32[xy >> 2] = kept.x | 0;
  HEAP32[(xy >> 2) + 1] = kept.y | 0;
  return 1;
});
EM_ASYNC_JS(int, zelt_host_read_back, (), { return (await Module.zeltHost.readBack()) ? 1 : 0; });

namespace zelt {
namespace {

class PageHost : public WebHost {
 public:
  PageHost() {
    // The page draws the glyphs the terminal back ends show, from the one table of them.
    std::string glyphs;
    // One glyph for each byte, in byte order from 0 to 255, joined into one string for a single
    // call.
    for (int b = 0; b < 256; ++b) glyphs += Cp437Glyph(static_cast<unsigned char>(b));
    zelt_host_glyphs(glyphs.c_str());
  }
  void Show(const std::uint16_t* cells, std::uint32_t changedRows, int cursorX, int cursorY,
            CursorShape cursor) override {
    zelt_host_show(cells, changedRows, cursorX, cursorY, static_cast<int>(cursor));
  }
  void Text(const std::string& utf8) override { zelt_host_text(utf8.data(), static_cast<int>(utf8.size())); }
  void Beep() override { zelt_host_beep(); }
  int NextKey() override { return zelt_host_next_key(); }
  void Wait(int milliseconds) override { zelt_host_wait(milliseconds); }
  bool Attended() const override { return zelt_host_attended() != 0; }
  bool KeepsProgress() const override { return zelt_host_keeps_progress() != 0; }
  void Progress(const std::string& saveText, const Colours& colours) override {
    // The same order ResumeColours reads them back in.
    const std::array<int, 5> values{colours.Text, colours.Highlight, colours.Background, colours.StatusText,
                                    colours.StatusBackground};
    zelt_host_progress(saveText.data(), static_cast<int>(saveText.size()), values.data());
  }
  bool ResumeColours(Colours& colours) override {
    std::array<int, 5> values{};
    if (zelt_host_resume_colours(values.data()) == 0) return false;
    colours = {values[0], values[1], values[2], values[3], values[4]};
    return true;
  }
  std::string ResumePath() override {
    // A path of 1024 bytes or more gives -1 and no path gives 0; both become an empty string, so
    // the game starts as usual.
    std::array<char, 1024> path{};
    int length = zelt_host_resume_path(path.data(), static_cast<int>(path.size()));
    return length > 0 ? std::string(path.data(), static_cast<std::size_t>(length)) : std::string();
  }
  bool ResumeScreen(std::uint16_t* cells, int& cursorX, int& cursorY) override {
    std::array<int, 2> xy{};
    if (zelt_host_resume_screen(cells, xy.data()) == 0) return false;
    cursorX = xy[0];
    cursorY = xy[1];
    return true;
  }
  bool ReadBack() override { return zelt_host_read_back() != 0; }
};

}  // namespace

std::unique_ptr<WebHost> MakePageHost() { return std::make_unique<PageHost>(); }

// In the browser build the page is the terminal.
TerminalFrontEnd MakeTerminalFrontEnd(bool forceMono) {
  TerminalFrontEnd fe;
  auto screen = std::make_unique<WebScreen>(MakePageHost(), forceMono);
  // The keyboard keeps references to the screen and its host; moving the unique_ptr into fe
  // afterwards leaves the WebScreen where it is, so those references stay good.
  fe.keyboard = std::make_unique<WebKeyboard>(*screen);
  fe.screen = std::move(screen);
  return fe;
}

}  // namespace zelt
