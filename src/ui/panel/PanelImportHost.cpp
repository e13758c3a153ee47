/*
 * Lets the import window use the control panel through the ImportHost interface. Each override
 * forwards to the panel's model, views, window, instance, scale, page brush, child creation or
 * owner-drawn button painting. The object keeps only a reference, so the panel must outlive what
 * MakePanelImportHost returns.
 */
#include "ui/panel/PanelImportHost.h"

#include "ui/panel/ControlPanel.h"
#include "ui/panel/OwnerDrawnButton.h"
#include "ui/panel/PanelChildren.h"

namespace {

class PanelImportHost final : public ImportHost {
public:
    explicit PanelImportHost(ControlPanel& hosting) : panel(hosting) {}

    Model& model() override { return panel.model; }
    Views& views() override { return PanelViews(panel); }
    HWND owner() override { return panel.window; }
    HINSTANCE instance() override { return panel.instance; }
    int Scaled(int logical) override { return S(panel, logical); }
    double scale() override { return panel.dpiScale; }
    // The brush is lent; the panel keeps owning it.
    HBRUSH labelBrush() override { return panel.pageBrush.get(); }

    HWND CreateControl(HWND parent, const wchar_t* className, const wchar_t* text, DWORD style, int id) override {
        return CreatePanelChild(panel, parent, className, text, style, id);
    }

    void DrawButton(const DRAWITEMSTRUCT& item) override { DrawOwnerDrawnButton(panel, item); }

private:
    ControlPanel& panel;
};

}  // namespace

std::unique_ptr<ImportHost> MakePanelImportHost(ControlPanel& panel) { return std::make_unique<PanelImportHost>(panel); }
