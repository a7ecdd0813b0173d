// bench_window.cpp - the bench's Win32 window around a PanelDriver: the view, the gauges beside it,
// the status line, the menus, and the designer's moves.
#include "bench_window.h"

#include <windows.h>
#include <windowsx.h>

#include <stdlib.h>

#include <algorithm>
#include <new>

#include "bench_console.h"
#include "dib_info.h"
#include "message_text.h"
#include "path_text.h"
#include "wide_text.h"

namespace {

constexpr UINT kFrameMilliseconds = 55;  // about 18 frames a second
constexpr UINT_PTR kFrameTimer = 1;
constexpr int kStatusHeight = 20;
constexpr int kSideWidth = 300;       // the gauges beside the view, or a third of a smaller screen
constexpr int kMinimumViewHeight = 160;  // room for the list of a small panel's gauges
constexpr int kDragThreshold = 2;     // screen pixels a press moves before it is a drag
constexpr wchar_t kWindowClass[] = L"PanelBenchWindow";
constexpr wchar_t kViewClass[] = L"PanelBenchView";
constexpr wchar_t kSideClass[] = L"PanelBenchGauges";

// The numbers travel as WM_COMMAND identifiers, from the menu and from the accelerators alike.
// Those of the windows start at 1000, clear of the fixed commands, so 1002 is the window with
// index 2.
enum Command : UINT {
    kSave = 100,
    kExit,
    kUndo,
    kZoomIn,
    kZoomOut,
    kZoomOne,
    kPreviousWindow,
    kNextWindow,
    kFirstWindow = 1000,  // one item per window from here
};

// The state the three windows share. `driver`, `panel` and `design` belong to the caller of
// RunPanelWindow; `design` is null when no kit is open, so it is tested before use. `picked` and
// `chosen` are indices into the driver's places, which run across all windows of the panel, and -1
// stands for none.
struct Bench {
    PanelDriver* driver = nullptr;
    const BenchPanel* panel = nullptr;
    KitDesign* design = nullptr;
    int zoom = 1;
    HWND main = nullptr, view = nullptr, side = nullptr;
    // `windows` is a submenu of `menu` and goes with it when that is destroyed; it is kept for its
    // check marks.
    HMENU menu = nullptr, windows = nullptr;
    Canvas frame;  // the selected window at zoom 1, as last drawn
    int scrollX = 0, scrollY = 0;  // the view's corner in the zoomed window's pixels
    int sideScroll = 0;
    int sideHeight = 0;  // of the text beside the view
    std::vector<std::wstring> sideRows;  // as last painted
    // The designer: the place of the kit picked up, whether it is being dragged, where the press
    // was (view pixels), where the pointer holds the gauge (units from its corner), where it stood.
    int picked = -1;
    bool dragging = false;
    POINT down = {};
    int grabX = 0, grabY = 0, fromX = 0, fromY = 0;
    // Unlike `picked`, it outlasts the release of the button. It is set only while there is a
    // design, so Key may use `design` without a test.
    int chosen = -1;  // the kit's place the arrows move
    // The text of the status line; while it is empty, PaintStatus shows a hint on the keys
    // instead.
    std::string message;
    // How many of the driver's faults have been printed, so that each is said once however often
    // PrintNewFaults is called.
    size_t faultsPrinted = 0;
    bool outOfMemory = false;
};

void PrintNewFaults(Bench& bench)
{
    const auto& faults = bench.driver->Faults();
    for (; bench.faultsPrinted < faults.size(); ++bench.faultsPrinted) Say(faults[bench.faultsPrinted]);
}

std::string PlaceText(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }

// The index is not checked: callers make sure first that it is not -1.
const BenchPlace& Place(const Bench& bench, int index) { return bench.driver->Places()[index]; }

std::string Title(const Bench& bench)
{
    std::string title = "panelbench - " + FileNameOf(bench.panel->path);
    const std::string window = bench.driver->Window(bench.driver->SelectedWindow()).Name();
    if (!window.empty()) title += " - " + window;
    if (bench.design) title += " - " + bench.design->FileName() + (bench.design->Unsaved(*bench.driver) ? " *" : "");
    return title;
}

// Called with every frame, so the title is compared with the one shown and set only when it
// differs, which spares the caption a repaint about 18 times a second.
void UpdateTitle(Bench& bench)
{
    const std::wstring title = Wide(TextOnly(Title(bench)));
    wchar_t shown[512] = {};
    GetWindowTextW(bench.main, shown, 512);
    if (title != shown) SetWindowTextW(bench.main, title.c_str());
}

// The client area, which leaves out the scroll bars while they show. UpdateScrollBars measures the
// outer rectangle instead.
SIZE ViewSize(const Bench& bench)
{
    RECT client;
    GetClientRect(bench.view, &client);
    return {client.right, client.bottom};
}

int ContentWidth(const Bench& bench) { return bench.driver->Width() * bench.zoom; }
int ContentHeight(const Bench& bench) { return bench.driver->Height() * bench.zoom; }

int SideWidth()
{
    // The rectangle given here stands if the system call fails. On a work area 1920 wide the side
    // is 300; on one 800 wide it is a third, 266.
    RECT work = {0, 0, 1024, 768};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return std::min(kSideWidth, static_cast<int>(work.right - work.left) / 3);
}

// The window made as large as the panel's window at its zoom, within the screen's work area (a
// larger one scrolls), and moved onto it where it would pass its edge; left as it is when maximised.
void Fit(Bench& bench)
{
    // A maximised window keeps its size; the scroll bars alone make up the difference.
    if (IsZoomed(bench.main)) return;
    RECT work = {0, 0, 1024, 768}, client, outer;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    GetClientRect(bench.main, &client);
    GetWindowRect(bench.main, &outer);
    // The frame the system gives the window, whatever it is.
    const int frameWidth = outer.right - outer.left - client.right, frameHeight = outer.bottom - outer.top - client.bottom;
    // The view with its bars: a bar only where the window does not fit the screen.
    const int availableWidth = static_cast<int>(work.right - work.left) - frameWidth - SideWidth();
    const int availableHeight = static_cast<int>(work.bottom - work.top) - frameHeight - kStatusHeight;
    // Units times zoom: a window of 1024 units at zoom 2 wants 2048 pixels. With a work area 1920
    // wide and a frame of 16, 1604 remain beside the gauges, so the view is cut to 1604 and grows
    // in height by the horizontal bar.
    int viewWidth = ContentWidth(bench), viewHeight = std::max(ContentHeight(bench), kMinimumViewHeight);
    if (viewWidth > availableWidth) {
        viewWidth = availableWidth;
        viewHeight += GetSystemMetrics(SM_CYHSCROLL);
    }
    // Tested after the width, since a horizontal bar may just have made the view too high. The
    // vertical bar then asks for more width, again no more than there is.
    if (viewHeight > availableHeight) {
        viewHeight = availableHeight;
        viewWidth = std::min(viewWidth + GetSystemMetrics(SM_CXVSCROLL), availableWidth);
    }
    viewWidth = std::max(viewWidth, 64);
    viewHeight = std::max(viewHeight, 64);
    const int width = viewWidth + SideWidth() + frameWidth, height = viewHeight + kStatusHeight + frameHeight;
    // The inner min pulls the window back from the right edge and the outer max then keeps its
    // left edge on the screen. In this order a window too wide for the work area still shows its
    // left side; the same holds for the top below.
    const int left = std::max(static_cast<int>(work.left), std::min(static_cast<int>(outer.left), static_cast<int>(work.right) - width));
    const int top = std::max(static_cast<int>(work.top), std::min(static_cast<int>(outer.top), static_cast<int>(work.bottom) - height));
    // The resize sends WM_SIZE before this call returns: Layout places the view and the side, and
    // the view's own WM_SIZE sets its scroll bars.
    SetWindowPos(bench.main, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// The scroll position kept within the zoomed window, and the bars set to it: each bar shown only
// when the window does not fit the view across (or down), the other bar taken into account.
void UpdateScrollBars(Bench& bench)
{
    RECT outer;
    // The outer rectangle does not change when a bar appears or goes. The client area does, and
    // showing a bar sends WM_SIZE, which leads back here; measured this way, the second pass
    // reaches the same answer and settles.
    GetWindowRect(bench.view, &outer);
    const int across = outer.right - outer.left, down = outer.bottom - outer.top;
    const int barWidth = GetSystemMetrics(SM_CXVSCROLL), barHeight = GetSystemMetrics(SM_CYHSCROLL);
    bool horizontal = ContentWidth(bench) > across, vertical = ContentHeight(bench) > down;
    // A bar takes room that may call for the other one. In a view of 800 by 600 with bars of 17,
    // content of 790 by 640 needs the vertical bar, which leaves 783 across, so the horizontal bar
    // comes too. The scroll position may then reach 7 across and 57 down.
    vertical = vertical || (horizontal && ContentHeight(bench) > down - barHeight);
    horizontal = horizontal || (vertical && ContentWidth(bench) > across - barWidth);
    const int width = across - (vertical ? barWidth : 0), height = down - (horizontal ? barHeight : 0);
    bench.scrollX = std::clamp(bench.scrollX, 0, std::max(0, ContentWidth(bench) - width));
    bench.scrollY = std::clamp(bench.scrollY, 0, std::max(0, ContentHeight(bench) - height));
    // The system hides a bar whose page covers its whole range. When no bar is wanted the page is
    // therefore the full content rather than the view's width, which hides it whatever the
    // rounding of the sizes.
    SCROLLINFO info = {sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, ContentWidth(bench) - 1,
                       static_cast<UINT>(horizontal ? width : ContentWidth(bench)), bench.scrollX, 0};
    SetScrollInfo(bench.view, SB_HORZ, &info, TRUE);
    info = {sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, ContentHeight(bench) - 1,
            static_cast<UINT>(vertical ? height : ContentHeight(bench)), bench.scrollY, 0};
    SetScrollInfo(bench.view, SB_VERT, &info, TRUE);
}

// Takes any position, even a negative one or one past the end: UpdateScrollBars brings it into
// range. Zoom, Key and Scroll rely on that and do no checks of their own.
void ScrollTo(Bench& bench, int x, int y)
{
    bench.scrollX = x;
    bench.scrollY = y;
    UpdateScrollBars(bench);
    InvalidateRect(bench.view, nullptr, FALSE);
}

void Redraw(Bench& bench)
{
    // Rendered at zoom 1 whatever the zoom is; PaintView enlarges it. Only a call to Redraw renews
    // this copy, so a change in the driver shows after the next one.
    bench.frame = bench.driver->Render(1);
    InvalidateRect(bench.view, nullptr, FALSE);
    InvalidateRect(bench.main, nullptr, FALSE);  // the status line
    UpdateTitle(bench);
}

// Zoom `zoom`, the unit at the view's centre kept there.
void Zoom(Bench& bench, int zoom)
{
    zoom = std::clamp(zoom, 1, kMaxScale);
    if (zoom == bench.zoom) return;
    const SIZE size = ViewSize(bench);
    // The unit at the centre is worked out with the old zoom, before it is replaced. At zoom 2,
    // scrolled by 100 in a view 400 wide, it is (100 + 200) / 2 = 150; at zoom 3 the scroll
    // becomes 150 * 3 - 200 = 250, with unit 150 in the middle again.
    const int centreX = (bench.scrollX + size.cx / 2) / bench.zoom, centreY = (bench.scrollY + size.cy / 2) / bench.zoom;
    bench.zoom = zoom;
    bench.message = "zoom " + std::to_string(zoom);
    ScrollTo(bench, centreX * zoom - size.cx / 2, centreY * zoom - size.cy / 2);
    Redraw(bench);
}

void ChooseWindow(Bench& bench, size_t index)
{
    if (index >= bench.driver->WindowCount()) return;
    bench.driver->SelectWindow(index);
    // The places held belong to the window being left. With `picked` cleared, a button still down
    // ends without a drag or a click, as Release returns at once.
    bench.picked = bench.chosen = -1;
    bench.dragging = false;
    bench.sideScroll = 0;
    for (size_t i = 0; i < bench.driver->WindowCount(); ++i)
        CheckMenuItem(bench.windows, kFirstWindow + static_cast<UINT>(i), i == index ? MF_CHECKED : MF_UNCHECKED);
    const std::string name = bench.driver->Window(index).Name();
    bench.message = name.empty() ? "" : name;
    // Resized first, so that the scroll position and the bars are worked out for the new window's
    // size.
    Fit(bench);
    ScrollTo(bench, 0, 0);
    Redraw(bench);
    InvalidateRect(bench.side, nullptr, FALSE);
}

// The point of the window, in its units, under a point of the view.
POINT UnitAt(const Bench& bench, int x, int y)
{
    // Whole units, rounded down: at zoom 4, scrolled by 6, the view's pixel 3 is (3 + 6) / 4 =
    // unit 2. PaintView uses the same sum, so a click meets the unit drawn under it.
    return {(x + bench.scrollX) / bench.zoom, (y + bench.scrollY) / bench.zoom};
}

void PaintView(Bench& bench)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(bench.view, &paint);
    const SIZE size = ViewSize(bench);
    if (size.cx > 0 && size.cy > 0) {
        // Each pixel of the view is the window's unit under it: the zoom repeats whole pixels.
        std::vector<uint32_t> pixels(static_cast<size_t>(size.cx) * size.cy);
        // What lies beyond the frame is filled with the panel's plate colour, so every pixel of
        // the view is written and no background has to be erased first.
        const uint32_t plate = kPanelColour.r << 16 | kPanelColour.g << 8 | kPanelColour.b;
        for (int y = 0; y < size.cy; ++y) {
            const int row = (y + bench.scrollY) / bench.zoom;
            uint32_t* out = &pixels[static_cast<size_t>(y) * size.cx];
            for (int x = 0; x < size.cx; ++x) {
                const int column = (x + bench.scrollX) / bench.zoom;
                if (!bench.frame.Contains(column, row)) {
                    out[x] = plate;
                    continue;
                }
                const Rgba c = bench.frame.At(column, row);
                out[x] = static_cast<uint32_t>(c.r) << 16 | c.g << 8 | c.b;  // GDI wants blue first
            }
        }
        // The rows were filled from the top down and the header says so. The copy is one to one,
        // as the zoom is already in the pixels.
        const BITMAPINFO info = TopDownPixels(size.cx, size.cy);
        SetDIBitsToDevice(dc, 0, 0, size.cx, size.cy, 0, 0, 0, size.cy, pixels.data(), &info, DIB_RGB_COLORS);
    }
    EndPaint(bench.view, &paint);
}

// The text beside the view, a row for the window and then one for each of its gauges, with its
// place and its whole state; the place of each gauge's row in `places`.
std::vector<std::wstring> SideRows(const Bench& bench, std::vector<int>& places)
{
    const PanelDriver& driver = *bench.driver;
    const PanelWindow& window = driver.Window(driver.SelectedWindow());
    std::string head = window.Name().empty() ? FileNameOf(bench.panel->path) : window.Name();
    head += ": " + std::to_string(driver.Width()) + " x " + std::to_string(driver.Height()) + " units";
    if (window.sizeWidth > 0) head += " (size_mm " + std::to_string(window.sizeWidth) + ")";
    head += ", zoom " + std::to_string(bench.zoom);
    std::vector<std::wstring> rows{Wide(TextOnly(head))};
    // Runs parallel to the rows: the heading has -1, every other row the index of its gauge among
    // all the driver's places. PaintSide finds the row to highlight by it.
    places.assign(1, -1);
    const auto& all = driver.Places();
    for (size_t i = 0; i < all.size(); ++i) {
        const BenchPlace& place = all[i];
        if (place.window != driver.SelectedWindow()) continue;
        std::string line = place.place.key + " " + ShownName(place.place) + " at " + PlaceText(place.place.x, place.place.y);
        if (bench.design && bench.design->Movable(i)) line += " (kit)";
        // A gauge that runs shows its values; one that does not, why ("is ..." without its "is").
        const std::string why = PanelDriver::WhyNotRun(*place.gauge);
        // Everything up to the first blank is dropped, so "is missing" would read "missing". In a
        // text without a blank, find gives npos, and npos + 1 is 0, which keeps the whole text.
        line += ": " + (why.empty() ? PanelDriver::StateOf(place) : why.substr(why.find(' ') + 1));
        rows.push_back(Wide(TextOnly(line)));
        places.push_back(static_cast<int>(i));
    }
    return rows;
}

void PaintSide(Bench& bench)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(bench.side, &paint);
    RECT client;
    GetClientRect(bench.side, &client);
    // Drawn off screen and copied at once: the list changes with every frame's values.
    HDC memory = CreateCompatibleDC(dc);
    // Made from the paint DC, because a new memory DC holds a one-colour bitmap and would give
    // another such. Sizes are at least 1, as a bitmap of no width or height cannot hold the
    // drawing.
    HBITMAP bitmap = CreateCompatibleBitmap(dc, std::max(1L, client.right), std::max(1L, client.bottom));
    HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
    FillRect(memory, &client, GetSysColorBrush(COLOR_WINDOW));
    HGDIOBJ oldFont = SelectObject(memory, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(memory, TRANSPARENT);
    std::vector<int> places;
    const std::vector<std::wstring> rows = SideRows(bench, places);
    int y = 4 - bench.sideScroll;
    for (size_t row = 0; row < rows.size(); ++row) {
        const bool highlighted = places[row] >= 0 && places[row] == bench.chosen;
        RECT box = {6, y, client.right - 6, y};
        // A first pass only measures the wrapped text. It may also narrow the box, so the right
        // edge is set again before the highlight and the real drawing use it.
        DrawTextW(memory, rows[row].c_str(), -1, &box, DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT);
        box.right = client.right - 6;
        if (highlighted) {
            RECT band = {0, box.top, client.right, box.bottom};
            FillRect(memory, &band, GetSysColorBrush(COLOR_HIGHLIGHT));
        }
        SetTextColor(memory, GetSysColor(highlighted ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        DrawTextW(memory, rows[row].c_str(), -1, &box, DT_WORDBREAK | DT_NOPREFIX);
        y = box.bottom + (row == 0 ? 6 : 2);
    }
    // The scroll taken off at the start is added back, so the height is the same at any position.
    // It is known only after a paint, and SideMessage limits its scrolling by it.
    bench.sideHeight = y + bench.sideScroll;
    BitBlt(dc, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
    // The old font and bitmap go back first: GDI does not delete a bitmap that is still selected
    // into a DC.
    SelectObject(memory, oldFont);
    SelectObject(memory, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(memory);
    EndPaint(bench.side, &paint);
    SCROLLINFO info = {sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, bench.sideHeight, static_cast<UINT>(client.bottom),
                       bench.sideScroll, 0};
    SetScrollInfo(bench.side, SB_VERT, &info, TRUE);
}

void PaintStatus(Bench& bench)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(bench.main, &paint);
    RECT client;
    GetClientRect(bench.main, &client);
    // Only the strip below the two child windows is painted here; they cover the rest of the
    // client area.
    RECT status = {0, client.bottom - kStatusHeight, client.right, client.bottom};
    FillRect(dc, &status, GetSysColorBrush(COLOR_BTNFACE));
    HGDIOBJ font = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    std::string line = bench.message;
    if (line.empty())
        line = bench.driver->WindowCount() > 1 ? "Page Up, Page Down: the other windows; + and -: zoom; right click: the menu"
                                               : "+ and -: zoom; the wheel and the bars scroll; right click: the menu";
    const std::wstring wide = Wide(TextOnly(line));
    RECT text = {status.left + 6, status.top, status.right - 6, status.bottom};
    DrawTextW(dc, wide.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    SelectObject(dc, font);
    EndPaint(bench.main, &paint);
}

void Layout(Bench& bench)
{
    RECT client;
    GetClientRect(bench.main, &client);
    const int height = std::max(0L, client.bottom - kStatusHeight);
    // At most two thirds of the client width, so that a narrow window keeps some view: 300 pixels
    // across give the side 200 and the view 100.
    const int side = std::min(SideWidth(), static_cast<int>(client.right) * 2 / 3);
    // Moving the view to a new size sends it WM_SIZE, which sets its scroll bars.
    MoveWindow(bench.view, 0, 0, std::max(0L, client.right - side), height, TRUE);
    MoveWindow(bench.side, client.right - side, 0, side, height, TRUE);
    InvalidateRect(bench.main, nullptr, TRUE);
}

// A kit's place moved to x, y, kept where at= takes it.
void MoveKitPlace(Bench& bench, int index, int x, int y)
{
    const BenchPlace& place = Place(bench, index);
    x = std::clamp(x, 0, KitDesign::MaxX(place));
    y = std::clamp(y, 0, KitDesign::MaxY(place));
    bench.driver->MovePlace(index, x, y);
    bench.message = ShownName(place.place) + " at " + PlaceText(x, y) + " (it stood at " +
                    PlaceText(bench.fromX, bench.fromY) + ")";
    // gaugekit notes gauges of a kit that overlap, and refuses a placard under another gauge.
    std::string over;
    for (size_t other : bench.driver->Overlapping(index)) over += (over.empty() ? "" : ", ") + ShownName(Place(bench, static_cast<int>(other)).place);
    if (!over.empty()) bench.message += ": over " + over;
    Redraw(bench);
}

void Save(Bench& bench)
{
    // Greying the menu items does not stop Ctrl+S and Ctrl+Z, since the popup is not the window's
    // own menu. Save and Undo therefore look for a kit themselves.
    if (!bench.design) return;
    std::string said, error;
    if (bench.design->Save(*bench.driver, said, error)) {
        bench.message = said;
        Say(said);
    } else {
        bench.message = error;
        Say(error);
        MessageBoxW(bench.main, Wide(TextOnly(error)).c_str(), L"panelbench", MB_OK | MB_ICONERROR);
    }
    Redraw(bench);
}

void Undo(Bench& bench)
{
    size_t place = 0;
    if (!bench.design || !bench.design->Undo(*bench.driver, place)) {
        bench.message = "no move to take back";
    } else {
        const BenchPlace& moved = Place(bench, static_cast<int>(place));
        bench.chosen = static_cast<int>(place);
        // The move may have been made in another window of the panel. ChooseWindow writes a
        // message of its own, so the text about the undone move has to come after it.
        if (moved.window != bench.driver->SelectedWindow()) ChooseWindow(bench, moved.window);
        bench.message = "took back the move of " + ShownName(moved.place) + ": at " +
                        PlaceText(moved.place.x, moved.place.y) + " again";
    }
    Redraw(bench);
}

// False when the window should stay open.
bool MayClose(Bench& bench)
{
    // Without a kit, or with every place saved, there is nothing to ask.
    if (!bench.design || !bench.design->Unsaved(*bench.driver)) return true;
    const std::string question = "The places of " + std::to_string(bench.design->MovedCount(*bench.driver)) +
                                 " moved gauges are not saved into " + bench.design->FileName() +
                                 ".\n\nSave them into the kit before closing?";
    switch (MessageBoxW(bench.main, Wide(TextOnly(question)).c_str(), L"panelbench",
                        MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES: {
        std::string said, error;
        if (bench.design->Save(*bench.driver, said, error)) {
            Say(said);
            return true;
        }
        Say(error);
        MessageBoxW(bench.main, Wide(TextOnly(error)).c_str(), L"panelbench", MB_OK | MB_ICONERROR);
        return false;
    }
    case IDNO:
        return true;
    // Cancel, and the question closed with Escape, keep the window open; a failed save does so
    // too, so the moves are not lost.
    default:
        return false;
    }
}

// In this scope the name means the function; the enumeration of the same name has to be written
// `enum Command`.
void Command(Bench& bench, UINT command)
{
    const size_t selected = bench.driver->SelectedWindow(), count = bench.driver->WindowCount();
    switch (command) {
    case kSave:
        Save(bench);
        break;
    case kExit:
        // Sent as WM_CLOSE rather than destroying the window here, so that leaving by the menu
        // asks about unsaved places too.
        SendMessageW(bench.main, WM_CLOSE, 0, 0);
        break;
    case kUndo:
        Undo(bench);
        break;
    case kZoomIn:
        Zoom(bench, bench.zoom + 1);
        break;
    case kZoomOut:
        Zoom(bench, bench.zoom - 1);
        break;
    case kZoomOne:
        Zoom(bench, 1);
        break;
    case kPreviousWindow:
        // `count` is added before the subtraction because the index is unsigned: from window 0 of
        // 3 this gives (0 + 2) % 3 = 2, the last one.
        ChooseWindow(bench, (selected + count - 1) % count);
        break;
    case kNextWindow:
        ChooseWindow(bench, (selected + 1) % count);
        break;
    default:
        if (command >= kFirstWindow && command < kFirstWindow + count) ChooseWindow(bench, command - kFirstWindow);
    }
}

void Scroll(Bench& bench, int bar, WPARAM wParam)
{
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(bench.view, bar, &info);
    const int line = 16 * bench.zoom;
    int position = bar == SB_HORZ ? bench.scrollX : bench.scrollY;
    switch (LOWORD(wParam)) {
    case SB_LINEUP: position -= line; break;
    case SB_LINEDOWN: position += line; break;
    case SB_PAGEUP: position -= static_cast<int>(info.nPage); break;
    case SB_PAGEDOWN: position += static_cast<int>(info.nPage); break;
    case SB_THUMBTRACK:
    // The position is read from `info`, which has all its bits; the one in the message's own
    // parameter is cut to 16, too few for a large window at a high zoom.
    case SB_THUMBPOSITION: position = info.nTrackPos; break;
    case SB_TOP: position = 0; break;
    // The end of the range lies past the last valid position, and ScrollTo brings it back.
    case SB_BOTTOM: position = info.nMax; break;
    default: return;
    }
    if (bar == SB_HORZ)
        ScrollTo(bench, position, bench.scrollY);
    else
        ScrollTo(bench, bench.scrollX, position);
}

void Wheel(Bench& bench, WPARAM wParam)
{
    const int steps = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
    const WORD keys = GET_KEYSTATE_WPARAM(wParam);
    if (keys & MK_CONTROL) return Zoom(bench, bench.zoom + steps);
    // One step of the wheel towards the user is -1 and moves the view down by 48 units, whatever
    // the zoom. Shift turns the same step sideways.
    const int by = -steps * 48 * bench.zoom;
    if (keys & MK_SHIFT)
        ScrollTo(bench, bench.scrollX + by, bench.scrollY);
    else
        ScrollTo(bench, bench.scrollX, bench.scrollY + by);
}

void Key(Bench& bench, WPARAM key)
{
    int dx = key == VK_LEFT ? -1 : key == VK_RIGHT ? 1 : 0;
    int dy = key == VK_UP ? -1 : key == VK_DOWN ? 1 : 0;
    // The arrows move the chosen gauge by one unit, except while the mouse holds one, as a drag
    // keeps its own starting point in `fromX` and `fromY`. With no gauge chosen they scroll.
    if ((dx || dy) && bench.chosen >= 0 && bench.picked < 0) {
        const BenchPlace& place = Place(bench, bench.chosen);
        bench.fromX = place.place.x;
        bench.fromY = place.place.y;
        MoveKitPlace(bench, bench.chosen, place.place.x + dx, place.place.y + dy);
        const BenchPlace& moved = Place(bench, bench.chosen);
        // At the edge of its range the place does not change, and a move of nothing is not
        // recorded, so each Undo takes back something visible.
        if (moved.place.x != bench.fromX || moved.place.y != bench.fromY)
            bench.design->Moved(bench.chosen, bench.fromX, bench.fromY);
        InvalidateRect(bench.side, nullptr, FALSE);
        return;
    }
    if (dx || dy) return ScrollTo(bench, bench.scrollX + dx * 16 * bench.zoom, bench.scrollY + dy * 16 * bench.zoom);
    if (key == VK_HOME) return ScrollTo(bench, 0, 0);
    if (key == VK_END) return ScrollTo(bench, ContentWidth(bench), ContentHeight(bench));
    if (key == VK_ESCAPE) {
        bench.chosen = -1;
        bench.message.clear();
        InvalidateRect(bench.side, nullptr, FALSE);
        InvalidateRect(bench.main, nullptr, FALSE);
    }
}

void Press(Bench& bench, int x, int y)
{
    SetFocus(bench.view);
    const POINT unit = UnitAt(bench, x, y);
    const int place = bench.driver->PlaceAt(unit.x, unit.y);
    // A movable place is not clicked yet, since the press may be the start of a drag; Release
    // decides. Elsewhere the click goes to the driver at once.
    if (bench.design && place >= 0 && bench.design->Movable(place)) {
        // Picked up: a move makes it a drag, a release where it was a click.
        const BenchPlace& picked = Place(bench, place);
        bench.picked = bench.chosen = place;
        bench.dragging = false;
        bench.down = {x, y};
        // The offset of the pointer within the gauge, so that it does not jump to the pointer.
        // Pressed at unit 45,37 on a gauge at 40,30 the offset is 5,7; a drag to unit 60,50 then
        // puts the gauge at 55,43.
        bench.grabX = unit.x - picked.place.x;
        bench.grabY = unit.y - picked.place.y;
        bench.fromX = picked.place.x;
        bench.fromY = picked.place.y;
        // With the capture the view goes on receiving moves and the release when the pointer
        // leaves it, so a drag cannot be left hanging.
        SetCapture(bench.view);
        InvalidateRect(bench.side, nullptr, FALSE);
        return;
    }
    bench.driver->ClickAt(unit.x, unit.y);
    PrintNewFaults(bench);
}

void Drag(Bench& bench, int x, int y)
{
    if (bench.picked < 0) return;
    // A pointer that shifts by one pixel still clicks; two pixels either way start the drag. Once
    // started it stays a drag, even when the pointer comes back to where it was pressed.
    if (!bench.dragging && abs(x - bench.down.x) < kDragThreshold && abs(y - bench.down.y) < kDragThreshold) return;
    bench.dragging = true;
    const POINT unit = UnitAt(bench, x, y);
    MoveKitPlace(bench, bench.picked, unit.x - bench.grabX, unit.y - bench.grabY);
}

// The button let go, or the capture lost (`click` false): a drag ends where it is, a press that was
// no drag clicks where it was.
void Release(Bench& bench, bool click)
{
    if (bench.picked < 0) return;
    const int picked = bench.picked;
    // Cleared before the capture is given up: ReleaseCapture sends WM_CAPTURECHANGED at once,
    // which calls this function again, and that inner call has to find nothing picked. Otherwise
    // the move would be recorded twice.
    bench.picked = -1;
    if (GetCapture() == bench.view) ReleaseCapture();
    const BenchPlace& place = Place(bench, picked);
    if (bench.dragging) {
        bench.dragging = false;
        // Recorded once for the whole drag, with the place it started from, so one Undo takes all
        // of it back. A gauge dragged back to its start leaves no entry.
        if (place.place.x != bench.fromX || place.place.y != bench.fromY) bench.design->Moved(picked, bench.fromX, bench.fromY);
    } else if (click) {
        // The click goes to the point of the press, not that of the release, which may be a pixel
        // away and on another unit.
        const POINT unit = UnitAt(bench, bench.down.x, bench.down.y);
        bench.driver->ClickAt(unit.x, unit.y);
        PrintNewFaults(bench);
    }
    InvalidateRect(bench.side, nullptr, FALSE);
    Redraw(bench);
}

LRESULT ViewMessage(Bench* bench, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        PaintView(*bench);
        return 0;
    case WM_SIZE:
        UpdateScrollBars(*bench);
        return 0;
    case WM_HSCROLL:
    case WM_VSCROLL:
        Scroll(*bench, message == WM_HSCROLL ? SB_HORZ : SB_VERT, wParam);
        return 0;
    case WM_MOUSEWHEEL:
        Wheel(*bench, wParam);
        return 0;
    case WM_KEYDOWN:
        Key(*bench, wParam);
        return 0;
    case WM_CHAR:
        // For the main keyboard, where "=" saves pressing Shift. The keys of the number pad are
        // accelerators and are used up before they become characters, so one press does not zoom
        // twice.
        if (wParam == '+' || wParam == '=') Zoom(*bench, bench->zoom + 1);
        if (wParam == '-') Zoom(*bench, bench->zoom - 1);
        return 0;
    case WM_LBUTTONDOWN:
        Press(*bench, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return 0;
    case WM_MOUSEMOVE:
        Drag(*bench, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return 0;
    case WM_LBUTTONUP:
        Release(*bench, true);
        return 0;
    case WM_CAPTURECHANGED:
        Release(*bench, false);
        return 0;
    case WM_SETCURSOR:
        if (LOWORD(lParam) == HTCLIENT) {
            // This message carries no position, so the pointer is asked for and turned into view
            // coordinates.
            POINT point;
            GetCursorPos(&point);
            ScreenToClient(window, &point);
            const POINT unit = UnitAt(*bench, point.x, point.y);
            const int place = bench->driver->PlaceAt(unit.x, unit.y);
            // Tested before the click areas, in the same order as Press: over a movable gauge the
            // pointer promises a drag, even where the gauge has a click area.
            if (bench->design && place >= 0 && bench->design->Movable(place)) {
                SetCursor(LoadCursor(nullptr, IDC_SIZEALL));
                return TRUE;
            }
            if (bench->driver->OverClickArea(unit.x, unit.y)) {
                SetCursor(LoadCursor(nullptr, IDC_HAND));
                return TRUE;
            }
        }
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT SideMessage(Bench* bench, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        PaintSide(*bench);
        return 0;
    case WM_MOUSEWHEEL:
    case WM_VSCROLL: {
        RECT client;
        GetClientRect(window, &client);
        int by = message == WM_MOUSEWHEEL ? -GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * 40
                 : LOWORD(wParam) == SB_LINEUP ? -20 : LOWORD(wParam) == SB_LINEDOWN ? 20
                 : LOWORD(wParam) == SB_PAGEUP ? -client.bottom : LOWORD(wParam) == SB_PAGEDOWN ? client.bottom : 0;
        // The thumb gives a position, not a distance; taking off the current scroll turns it into
        // one, so that the sum below serves every case.
        if (message == WM_VSCROLL && (LOWORD(wParam) == SB_THUMBTRACK || LOWORD(wParam) == SB_THUMBPOSITION))
            by = HIWORD(wParam) - bench->sideScroll;
        bench->sideScroll = std::clamp(bench->sideScroll + by, 0, std::max(0, bench->sideHeight - static_cast<int>(client.bottom)));
        InvalidateRect(window, nullptr, FALSE);
        return 0;
    }
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT MainMessage(Bench* bench, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_TIMER: {
        // One frame: the gauges run, their new faults are printed, then the picture is drawn from
        // the new state.
        bench->driver->Tick();
        PrintNewFaults(*bench);
        Redraw(*bench);
        std::vector<int> places;
        const std::vector<std::wstring> side = SideRows(*bench, places);
        // The list is repainted only when some text in it has changed, not with every frame.
        if (side != bench->sideRows) {
            bench->sideRows = side;
            InvalidateRect(bench->side, nullptr, FALSE);
        }
        return 0;
    }
    case WM_SIZE:
        Layout(*bench);
        return 0;
    case WM_PAINT:
        PaintStatus(*bench);
        return 0;
    case WM_COMMAND:
        Command(*bench, LOWORD(wParam));
        return 0;
    case WM_MOUSEWHEEL:
        Wheel(*bench, wParam);
        return 0;
    case WM_SETFOCUS:
        // The view handles the keys, so the focus is passed on to it whenever the main window gets
        // it.
        SetFocus(bench->view);
        return 0;
    case WM_CONTEXTMENU: {
        POINT at = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        if (at.x == -1 && at.y == -1) {  // from the keyboard: at the view's corner
            at = {0, 0};
            ClientToScreen(bench->view, &at);
        }
        TrackPopupMenu(bench->menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0, window, nullptr);
        return 0;
    }
    case WM_CLOSE:
        // The system's own handling would destroy the window without asking, so the message ends
        // here even when the answer is to stay.
        if (MayClose(*bench)) DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        KillTimer(window, kFrameTimer);
        // Ends the message loop in RunPanelWindow, which then stops the driver.
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// Each window's messages, with the bench it was made for (the system's own handling until then).
template <LRESULT (*Handler)(Bench*, HWND, UINT, WPARAM, LPARAM)>
LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // WM_NCCREATE brings the pointer given to CreateWindowW, which is kept with the window for all
    // later messages. Some messages arrive even before it; they find no bench and go to the
    // system.
    if (message == WM_NCCREATE) {
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
    }
    auto* bench = reinterpret_cast<Bench*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!bench) return DefWindowProcW(window, message, wParam, lParam);
    try {
        return Handler(bench, window, message, wParam, lParam);
    } catch (const std::bad_alloc&) {
        // No exception may leave through the system's frames: end the run here, the gauges killed.
        bench->outOfMemory = true;
        // Destroys the window without the question about unsaved places. The loop then ends in the
        // usual way and `outOfMemory` makes the run return 2.
        DestroyWindow(bench->main);
        return 0;
    }
}

// The menu a right click opens: the window's commands, and each window of the panel.
HMENU Menus(Bench& bench)
{
    HMENU bar = CreatePopupMenu();
    HMENU file = CreatePopupMenu(), edit = CreatePopupMenu(), view = CreatePopupMenu();
    bench.windows = CreatePopupMenu();
    // Without a kit the two items that act on it are shown grey. The text after each tab is only a
    // label; the keys themselves are in Accelerators.
    const UINT kit = bench.design ? MF_STRING : MF_STRING | MF_GRAYED;
    AppendMenuW(file, kit, kSave, L"&Save the places into the kit\tCtrl+S");
    AppendMenuW(file, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(file, MF_STRING, kExit, L"E&xit\tAlt+F4");
    AppendMenuW(edit, kit, kUndo, L"&Undo the last move\tCtrl+Z");
    AppendMenuW(view, MF_STRING, kZoomIn, L"Zoom &in\t+");
    AppendMenuW(view, MF_STRING, kZoomOut, L"Zoom &out\t-");
    AppendMenuW(view, MF_STRING, kZoomOne, L"&Actual size\tCtrl+0");
    AppendMenuW(bench.windows, MF_STRING, kPreviousWindow, L"&Previous\tPage Up");
    AppendMenuW(bench.windows, MF_STRING, kNextWindow, L"&Next\tPage Down");
    AppendMenuW(bench.windows, MF_SEPARATOR, 0, nullptr);
    for (size_t i = 0; i < bench.driver->WindowCount(); ++i) {
        std::string name = bench.driver->Window(i).Name();
        if (name.empty()) name = FileNameOf(bench.panel->path);
        AppendMenuW(bench.windows, MF_STRING | (i == bench.driver->SelectedWindow() ? MF_CHECKED : 0),
                    kFirstWindow + static_cast<UINT>(i), Wide(TextOnly(name)).c_str());
    }
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(bench.windows), L"&Window");
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(view), L"&Zoom");
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(edit), L"&Edit");
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), L"&File");
    return bar;
}

HACCEL Accelerators()
{
    // Each entry sends the same command number as its menu item, so Command does not care which of
    // the two was used.
    ACCEL keys[] = {
        {FVIRTKEY | FCONTROL, 'S', kSave},         {FVIRTKEY | FCONTROL, 'Z', kUndo},
        {FVIRTKEY | FCONTROL, '0', kZoomOne},      {FVIRTKEY, VK_ADD, kZoomIn},
        {FVIRTKEY, VK_SUBTRACT, kZoomOut},         {FVIRTKEY, VK_PRIOR, kPreviousWindow},
        {FVIRTKEY, VK_NEXT, kNextWindow},
    };
    return CreateAcceleratorTableW(keys, sizeof keys / sizeof keys[0]);
}

void Register(const wchar_t* name, WNDPROC procedure, HCURSOR cursor, HBRUSH background)
{
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = cursor;
    windowClass.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
    // Null for all three classes: the system erases nothing before a paint, which avoids flicker
    // and leaves each paint routine to fill its own area.
    windowClass.hbrBackground = background;
    windowClass.lpszClassName = name;
    RegisterClassW(&windowClass);
}

}  // namespace

int RunPanelWindow(PanelDriver& driver, const BenchPanel& panel, int zoom, KitDesign* design)
{
    // Each window keeps a pointer to this local, so it has to live until they are destroyed, which
    // the loop below waits for.
    Bench bench;
    bench.driver = &driver;
    bench.panel = &panel;
    bench.design = design;
    bench.zoom = zoom;
    HINSTANCE instance = GetModuleHandleW(nullptr);
    Register(kWindowClass, Procedure<MainMessage>, LoadCursor(nullptr, IDC_ARROW), nullptr);
    Register(kViewClass, Procedure<ViewMessage>, LoadCursor(nullptr, IDC_ARROW), nullptr);
    Register(kSideClass, Procedure<SideMessage>, LoadCursor(nullptr, IDC_ARROW), nullptr);
    // Drawn before any window exists, so that the first paint already has a frame to show.
    bench.frame = driver.Render(1);

    // No menu bar: the view stands at the corner of the client area, and a right click opens the menu.
    const DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    bench.menu = Menus(bench);
    bench.main = CreateWindowW(kWindowClass, Wide(TextOnly(Title(bench))).c_str(), style, CW_USEDEFAULT, CW_USEDEFAULT,
                               640, 480, nullptr, nullptr, instance, &bench);
    if (!bench.main) {
        Say("cannot open a window (error " + std::to_string(GetLastError()) + ")");
        return 2;
    }
    // The size of 1 by 1 is a placeholder until Layout. Both children are made before Fit, whose
    // resize runs Layout and moves them.
    bench.view = CreateWindowW(kViewClass, L"", WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL, 0, 0, 1, 1, bench.main,
                               nullptr, instance, &bench);
    bench.side = CreateWindowW(kSideClass, L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL, 0, 0, 1, 1, bench.main, nullptr,
                               instance, &bench);
    Fit(bench);
    Layout(bench);
    UpdateScrollBars(bench);
    ShowWindow(bench.main, SW_SHOWNORMAL);
    SetForegroundWindow(bench.main);
    SetFocus(bench.view);
    // Paints now, without waiting for the message loop, so the panel is on screen before the
    // driver is started.
    UpdateWindow(bench.main);

    driver.Start();
    driver.Tick();
    PrintNewFaults(bench);
    Redraw(bench);
    // Set only after Start and the first Tick, so no timer message can tick the driver before it
    // has started.
    SetTimer(bench.main, kFrameTimer, kFrameMilliseconds, nullptr);

    HACCEL accelerators = Accelerators();
    MSG message;
    // Zero is the quit message and -1 an error; either ends the loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (TranslateAcceleratorW(bench.main, accelerators, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    DestroyAcceleratorTable(accelerators);
    DestroyMenu(bench.menu);
    // Stopped after the loop, when no timer can call Tick any more. Stopping may add faults, so
    // they are printed once more before the result is taken from them.
    driver.Stop();
    PrintNewFaults(bench);
    if (bench.outOfMemory) {
        Say("out of memory");
        return 2;
    }
    return driver.Faults().empty() ? 0 : 1;
}
