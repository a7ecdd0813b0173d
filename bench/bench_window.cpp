// bench_window.cpp - the bench's Win32 window around a PanelDriver.
#include "bench_window.h"

#include <windows.h>
#include <windowsx.h>

#include <algorithm>
#include <new>

#include "bench_console.h"
#include "message_text.h"
#include "wide_text.h"

namespace {

constexpr UINT kFrameMilliseconds = 55;  // about 18 frames a second
constexpr UINT_PTR kFrameTimer = 1;
constexpr int kStatusHeight = 20;
constexpr int kMinimumWidth = 320;  // room for the status line of a small panel
constexpr wchar_t kWindowClass[] = L"PanelBenchWindow";

struct Bench {
    PanelDriver* driver;
    int scale;
    size_t faultsPrinted = 0;
    bool outOfMemory = false;
};

void PrintNewFaults(Bench& bench)
{
    const auto& faults = bench.driver->Faults();
    for (; bench.faultsPrinted < faults.size(); ++bench.faultsPrinted) Say(faults[bench.faultsPrinted]);
}

void Paint(HWND window, Bench& bench)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);

    Canvas canvas = bench.driver->Render(bench.scale);
    std::vector<uint8_t> pixels(canvas.Bytes(), canvas.Bytes() + canvas.Width() * canvas.Height() * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) std::swap(pixels[i], pixels[i + 2]);  // GDI wants blue first
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = canvas.Width();
    info.bmiHeader.biHeight = -canvas.Height();  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    SetDIBitsToDevice(dc, 0, 0, canvas.Width(), canvas.Height(), 0, 0, 0, canvas.Height(), pixels.data(), &info,
                      DIB_RGB_COLORS);

    HBRUSH panel = CreateSolidBrush(RGB(kPanelColour.r, kPanelColour.g, kPanelColour.b));
    RECT right = {canvas.Width(), 0, client.right, canvas.Height()};
    FillRect(dc, &right, panel);
    DeleteObject(panel);

    RECT status = {0, canvas.Height(), client.right, client.bottom};
    FillRect(dc, &status, GetSysColorBrush(COLOR_BTNFACE));
    HGDIOBJ font = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    std::wstring line = Wide(TextOnly(bench.driver->StatusLine()));
    RECT text = {status.left + 6, status.top, status.right - 6, status.bottom};
    DrawTextW(dc, line.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    SelectObject(dc, font);
    EndPaint(window, &paint);
}

LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* bench = reinterpret_cast<Bench*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
    case WM_CREATE:
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
        return 0;
    case WM_TIMER:
        bench->driver->Tick();
        PrintNewFaults(*bench);
        InvalidateRect(window, nullptr, FALSE);
        return 0;
    case WM_LBUTTONDOWN:
        bench->driver->ClickAt(GET_X_LPARAM(lParam) / bench->scale, GET_Y_LPARAM(lParam) / bench->scale);
        PrintNewFaults(*bench);
        return 0;
    case WM_SETCURSOR:
        if (LOWORD(lParam) == HTCLIENT) {
            POINT point;
            GetCursorPos(&point);
            ScreenToClient(window, &point);
            if (bench->driver->OverClickArea(point.x / bench->scale, point.y / bench->scale)) {
                SetCursor(LoadCursor(nullptr, IDC_HAND));
                return TRUE;
            }
        }
        break;
    case WM_PAINT:
        Paint(window, *bench);
        return 0;
    case WM_DESTROY:
        KillTimer(window, kFrameTimer);
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    try {
        return HandleMessage(window, message, wParam, lParam);
    } catch (const std::bad_alloc&) {
        // No exception may leave through the system's frames: end the run here, the gauges killed.
        auto* bench = reinterpret_cast<Bench*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (bench) bench->outOfMemory = true;
        DestroyWindow(window);
        return 0;
    }
}

}  // namespace

int RunPanelWindow(PanelDriver& driver, const std::string& title, int scale)
{
    Bench bench{&driver, scale};
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = WindowProcedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
    windowClass.lpszClassName = kWindowClass;
    RegisterClassW(&windowClass);

    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    RECT outer = {0, 0, std::max(driver.Width() * scale, kMinimumWidth), driver.Height() * scale + kStatusHeight};
    AdjustWindowRect(&outer, style, FALSE);  // the window around its client area
    HWND window = CreateWindowW(kWindowClass, Wide(TextOnly(title)).c_str(), style, CW_USEDEFAULT, CW_USEDEFAULT,
                                outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr, instance, &bench);
    if (!window) {
        Say("cannot open a window (error " + std::to_string(GetLastError()) + ")");
        return 2;
    }
    ShowWindow(window, SW_SHOWNORMAL);
    SetForegroundWindow(window);
    UpdateWindow(window);

    driver.Start();
    driver.Tick();
    PrintNewFaults(bench);
    SetTimer(window, kFrameTimer, kFrameMilliseconds, nullptr);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    driver.Stop();
    PrintNewFaults(bench);
    if (bench.outOfMemory) {
        Say("out of memory");
        return 2;
    }
    return driver.Faults().empty() ? 0 : 1;
}
