// The catalog record format and loading a record as the current object.
#pragma once

#include <string>

namespace nocta {

struct App;

// Makes a 100-column record the current object (fields, precession to the
// date, altitude and azimuth, then the search filters decide MatchScore).
void LoadCatalogRecord(App& app, const std::string& record);
// Reads line 1 of the current catalog: long names, transient flag.
void ReadCatalogHeader(App& app);
// Makes CatalogDir/CatalogFileName the current catalog.
bool OpenCatalog(App& app);
// Appends the current object to the current catalog at the catalog's epoch.
bool AppendCurrentObject(App& app);

}  // namespace nocta
