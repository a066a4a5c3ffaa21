#include "catalog/catalog_select.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "app/app.h"
#include "app/main_window.h"
#include "catalog/catalog_record.h"
#include "catalog/search.h"
#include "common/text_numbers.h"

namespace nocta {

namespace fs = std::filesystem;

namespace {

bool Hidden(const std::string& name) { return !name.empty() && name.front() == '.'; }

// Choosing a catalog ends the search: files closed, list emptied, limits off.
void ResetSearchState(App& app) {
    auto& s = app.state;
    ResetSearch(app);
    s.CatalogOpen = false;
    s.BestOfMode = false;
    s.MinAltitude = -90;
    s.FaintestMagnitude = 100;
    s.RiseSetValid = false;
}

void FillLists(App& app) {
    auto& w = app.catalogSelect;
    w.Dir1.items.clear();
    fs::path folder(w.folder);
    if (folder.has_relative_path()) w.Dir1.items.push_back("..");
    for (auto& name : ListSubfolders(w.folder)) w.Dir1.items.push_back(name);
    w.Dir1.selected = -1;
    w.File1.items = ListCatalogFiles(w.folder, w.pattern);
    w.File1.selected = -1;
}

void CloseWindowAndShowMain(App& app) {
    app.catalogSelect.window.visible = false;
    app.form1.visible = true;
    Form_Load(app);
}

}  // namespace

std::vector<std::string> ListCatalogFiles(const std::string& folder, const std::string& pattern) {
    // "*.NCT": the extension after the star, compared without regard to case.
    std::string suffix = UpperCase(pattern.size() > 1 && pattern.front() == '*' ? pattern.substr(1) : pattern);
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (Hidden(name) || name.size() < suffix.size()) continue;
        if (UpperCase(Right(name, suffix.size())) != suffix) continue;
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> ListSubfolders(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        std::error_code typeError;
        if (Hidden(name) || !it->is_directory(typeError)) continue;
        names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string NewCatalogFileName(const std::string& answer) {
    if (UpperCase(Right(answer, 4)) == ".NCT") return answer;
    if (answer.size() >= 4 && answer[answer.size() - 4] == '.') return answer.substr(0, answer.size() - 3) + "NCT";
    return answer + ".NCT";
}

void CatalogButton_Click(App& app) {
    if (app.search.scanning) return;
    auto& s = app.state;
    auto& w = app.catalogSelect;
    w.window.backColour = s.DialogBackColour;
    w.window.foreColour = s.ForeColour;
    s.BestOfMode = false;
    CatalogSelect_Form_Load(app);
    w.window.visible = true;
}

void CatalogSelect_Form_Load(App& app) {
    auto& s = app.state;
    auto& w = app.catalogSelect;
    if (Left(s.CatalogFileName, 4) == "FULL") {
        w.DefaultCat.enabled = false;
        w.DefaultCat.tooltip = " ";
    } else {
        w.DefaultCat.enabled = true;
        w.DefaultCat.tooltip = "Click to return to default catalog 'full.nct'";
    }
    // The lists start where the catalogs are and keep their folder afterwards.
    if (w.folder.empty()) w.folder = !s.CatalogDir.empty() ? s.CatalogDir : s.AppDir;
    FillLists(app);
}

void CatalogSelect_Dir1_Change(App& app, const std::string& folder) {
    auto& w = app.catalogSelect;
    std::error_code ec;
    fs::path path = fs::absolute(fs::path(folder), ec);
    if (ec) return;
    w.folder = path.lexically_normal().string();
    if (w.folder.size() > 1 && w.folder.back() == '/') w.folder.pop_back();
    FillLists(app);
    w.window.visible = true;
}

void CatalogSelect_Dir1_DblClick(App& app, int row) {
    auto& w = app.catalogSelect;
    if (row < 0 || row >= static_cast<int>(w.Dir1.items.size())) return;
    const std::string& name = w.Dir1.items[static_cast<std::size_t>(row)];
    fs::path folder(w.folder);
    CatalogSelect_Dir1_Change(app, (name == ".." ? folder.parent_path() : folder / name).string());
}

void CatalogSelect_File1_Click(App& app, int row) {
    auto& s = app.state;
    auto& w = app.catalogSelect;
    if (row < 0 || row >= static_cast<int>(w.File1.items.size())) return;
    std::string fileName = w.File1.items[static_cast<std::size_t>(row)];
    w.File1.selected = row;
    ResetSearchState(app);
    s.CatalogDir = w.folder;
    OpenCatalog(app, fileName, w.folder);
    CloseWindowAndShowMain(app);
}

void CatalogSelect_DefaultCat_Click(App& app) {
    auto& s = app.state;
    auto& f = app.form1;
    s.CatalogFileName = "FULL.NCT";
    CloseCatalogFile(app);
    s.CatalogDir = s.AppDir;
    ResetSearchState(app);
    s.ObjectAddable = true;
    ReadCatalogHeader(app);
    f.SimpleSearch.enabled = true;
    f.SimpleSearch.caption = "Simple Search";
    f.DetailedSearch.enabled = true;
    bool endsWithSlash = !s.AppDir.empty() && s.AppDir.back() == '/';
    f.General.caption = "Catalog = " + s.AppDir + (endsWithSlash ? "" : "/") + s.CatalogFileName;
    CloseWindowAndShowMain(app);
}

void CatalogSelect_NewCatalog_Click(App& app) {
    auto& s = app.state;
    auto& w = app.catalogSelect;
    auto& dialogs = app.platform.dialogs;
    std::string answer =
        dialogs.InputBox("Enter new Catalog file name or click 'OK' to keep the old one", "Create New Catalog File", "");
    if (answer.empty()) {
        w.window.visible = false;
        return;
    }
    s.CatalogFileName = NewCatalogFileName(answer);
    CloseCatalogFile(app);
    s.CatalogOpen = false;
    s.ObjectAddable = true;
    const std::string prompt = "Specify Catalog Epoch (1900-2100)";
    std::string epoch = dialogs.InputBox(prompt, "Catalog Epoch", "2000");
    if (!epoch.empty()) {
        double value = NumericValue(epoch);
        while (value < 1900 || value > 2100) value = NumericValue(dialogs.InputBox(prompt, "Set Catalog Epoch", "2000"));
        s.CatalogEpoch = value;
    }
    s.CatalogDir = w.folder.empty() ? s.AppDir : w.folder;
    CloseWindowAndShowMain(app);
}

}  // namespace nocta
