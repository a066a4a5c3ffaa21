// nocta-import: an observer's object list in, a catalog of 100-column records
// out, whole or not at all.
//
//   nocta-import [options] LIST [OUTPUT.NCT]
//
// LIST is a CSV or TSV table with a header, a VizieR TSV export, a KStars
// observing list (.obslist) or a Stellarium observing list (.json). The first
// line that cannot be read stops the tool with its number and the reason,
// and nothing is written.
#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QXmlStreamReader>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "kernel/list_import.h"
#include "storage/durable_file.h"

namespace {

using nocta::ListedObject;

constexpr double kDegreesPerRadian = 57.29577951308232;

const char kUsage[] =
    "usage: nocta-import [--format csv|tsv|vizier|obslist|stellarium] [--name-column NAME]\n"
    "                    [--ra-column NAME] [--dec-column NAME] [--mag-column NAME] [--type-column NAME]\n"
    "                    [--ra-hours] [--epoch YEAR] [--force] LIST [OUTPUT.NCT]\n";

struct Failure {
    std::size_t line = 0;
    std::string reason;
};

// The type word of an observing-log target type ("oal:deepSkyGX").
std::string TypeOfTarget(const QString& type) {
    static const std::pair<const char*, const char*> kTypes[] = {
        {"deepSkyGX", "galaxy"},      {"deepSkyCG", "Gx cluster"},
        {"deepSkyOC", "open clust"},  {"deepSkyGC", "glob clust"},
        {"deepSkyPN", "planetary"},   {"deepSkyGN", "nebula"},
        {"deepSkyDN", "dark nebula"}, {"deepSkySC", "star cloud"},
        {"deepSkyAS", "asterism"},    {"deepSkyDS", "double star"},
        {"deepSkyMS", "multi star"},  {"deepSkyQS", "quasar"},
        {"deepSkyNA", "nebula"},      {"deepSkyCN", "clust+nebula"},
        {"starTarget", "star"},       {"VariableStarTarget", "variable"},
    };
    const QString bare = type.section(':', -1);
    for (auto [oal, word] : kTypes)
        if (bare == QLatin1String(oal)) return word;
    return {};
}

// An angle element of an observing log: its unit attribute (rad, deg, arcmin, arcsec).
bool AngleInDegrees(const QString& unit, const QString& text, double& degrees) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value)) return false;
    if (unit.isEmpty() || unit == "rad")
        degrees = value * kDegreesPerRadian;
    else if (unit == "deg")
        degrees = value;
    else if (unit == "arcmin")
        degrees = value / 60;
    else if (unit == "arcsec")
        degrees = value / 3600;
    else
        return false;
    return true;
}

bool ReadObservingLog(const QByteArray& bytes, std::vector<ListedObject>& out, Failure& failure) {
    QXmlStreamReader xml(bytes);
    auto fail = [&](std::string reason) {
        failure = {static_cast<std::size_t>(xml.lineNumber()), std::move(reason)};
        return false;
    };
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("target")) continue;
        ListedObject object;
        object.type = TypeOfTarget(xml.attributes().value("xsi:type").toString());
        if (object.type.empty()) object.type = TypeOfTarget(xml.attributes().value("type").toString());
        const auto targetLine = static_cast<std::size_t>(xml.lineNumber());
        bool haveRa = false, haveDec = false;
        int depth = 1;
        while (depth > 0 && !xml.atEnd()) {
            const auto token = xml.readNext();
            if (token == QXmlStreamReader::EndElement) {
                --depth;
                continue;
            }
            if (token != QXmlStreamReader::StartElement) continue;
            ++depth;
            const QString element = xml.name().toString();
            if (element == "name" && depth == 2) {
                object.name = xml.readElementText().trimmed().toStdString();
                --depth;
            } else if (element == "ra" || element == "dec") {
                const QString unit = xml.attributes().value("unit").toString();
                const QString text = xml.readElementText();
                --depth;
                double degrees = 0;
                if (!AngleInDegrees(unit, text, degrees))
                    return fail(element.toStdString() + " \"" + text.trimmed().toStdString() + "\" is no angle");
                if (element == "ra") {
                    degrees = std::fmod(degrees, 360.0);
                    if (degrees < 0) degrees += 360;
                    object.raHours = degrees / 15;
                    haveRa = true;
                } else {
                    if (degrees < -90 || degrees > 90) return fail("declination beyond 90 degrees");
                    object.decDegrees = degrees;
                    haveDec = true;
                }
            } else if (element == "visMag" || element == "magnitude") {
                const QString text = xml.readElementText();
                --depth;
                std::string why;
                if (!nocta::ParseMagnitude(text.toStdString(), object.magnitude, &why)) return fail(why);
            }
        }
        if (xml.hasError()) break;
        if (object.name.empty()) {
            failure = {targetLine, "a target without a name"};
            return false;
        }
        if (!haveRa || !haveDec) {
            failure = {targetLine, object.name + " has no position"};
            return false;
        }
        out.push_back(std::move(object));
    }
    if (xml.hasError()) return fail("not XML: " + xml.errorString().toStdString());
    if (out.empty()) return fail("the file holds no targets");
    return true;
}

// Stellarium's observing lists: {"observingLists": {id: {"objects": [...]}}}.
bool ReadStellariumList(const QByteArray& bytes, std::vector<ListedObject>& out, Failure& failure) {
    QJsonParseError parse{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parse);
    if (parse.error != QJsonParseError::NoError) {
        const QByteArray before = bytes.left(parse.offset);
        failure = {static_cast<std::size_t>(before.count('\n') + 1), "not JSON: " + parse.errorString().toStdString()};
        return false;
    }
    const QJsonObject lists = document.object().value("observingLists").toObject();
    if (lists.isEmpty()) {
        failure = {1, "no \"observingLists\" in the file"};
        return false;
    }
    std::size_t index = 0;
    for (auto list = lists.begin(); list != lists.end(); ++list) {
        for (const QJsonValue& value : list.value().toObject().value("objects").toArray()) {
            ++index;
            const QJsonObject item = value.toObject();
            ListedObject object;
            QString name = item.value("designation").toString().trimmed();
            if (name.isEmpty()) name = item.value("name").toString().trimmed();
            object.name = name.toStdString();
            // Entries have no line of their own in a parsed document: their place in the list.
            auto fail = [&](std::string reason) {
                failure = {0, "object " + std::to_string(index) +
                                  (object.name.empty() ? "" : " (" + object.name + ")") + ": " + std::move(reason)};
                return false;
            };
            if (object.name.empty()) return fail("no designation or name");
            std::string why;
            auto ra = nocta::ParseRightAscension(item.value("ra").toString().toStdString(), true, &why);
            if (!ra) return fail(why);
            auto dec = nocta::ParseDeclination(item.value("dec").toString().toStdString(), &why);
            if (!dec) return fail(why);
            object.raHours = *ra;
            object.decDegrees = *dec;
            const QJsonValue mag = item.value("magnitude");
            const std::string magText =
                mag.isDouble() ? QString::number(mag.toDouble()).toStdString() : mag.toString().toStdString();
            if (!nocta::ParseMagnitude(magText, object.magnitude, &why)) return fail(why);
            object.type = item.value("objtype").toString(item.value("type").toString()).toLower().toStdString();
            out.push_back(std::move(object));
        }
    }
    if (out.empty()) {
        failure = {1, "the lists hold no objects"};
        return false;
    }
    return true;
}

std::string Extension(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    std::string ext = path.substr(dot + 1);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

std::string DefaultOutput(const std::string& list) {
    const std::size_t slash = list.find_last_of('/');
    const std::size_t dot = list.find_last_of('.');
    const std::string stem =
        (dot == std::string::npos || (slash != std::string::npos && dot < slash)) ? list : list.substr(0, dot);
    return stem + ".NCT";
}

int Refuse(const std::string& message) {
    std::fprintf(stderr, "nocta-import: %s\n", message.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    nocta::ColumnChoice columns;
    std::string format, list, output;
    int epoch = 2000;
    bool force = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        bool ok = true;
        if (arg == "--format")
            ok = value(format);
        else if (arg == "--name-column")
            ok = value(columns.name);
        else if (arg == "--ra-column")
            ok = value(columns.ra);
        else if (arg == "--dec-column")
            ok = value(columns.dec);
        else if (arg == "--mag-column")
            ok = value(columns.magnitude);
        else if (arg == "--type-column")
            ok = value(columns.type);
        else if (arg == "--ra-hours")
            columns.raDecimalIsHours = true;
        else if (arg == "--force")
            force = true;
        else if (arg == "--epoch") {
            std::string text;
            ok = value(text);
            char* end = nullptr;
            const long year = ok ? std::strtol(text.c_str(), &end, 10) : 0;
            if (!ok || *end != '\0' || year < 1900 || year > 2100)
                return Refuse("the epoch is a year from 1900 to 2100");
            epoch = static_cast<int>(year);
        } else if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (!arg.empty() && arg[0] == '-') {
            std::fputs(kUsage, stderr);
            return 2;
        } else if (list.empty())
            list = arg;
        else if (output.empty())
            output = arg;
        else
            ok = false;
        if (!ok) {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    if (list.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (output.empty()) output = DefaultOutput(list);
    if (format.empty()) {
        const std::string ext = Extension(list);
        format = ext == "obslist" || ext == "xml" ? "obslist" : ext == "json" ? "stellarium" : "csv";
    }
    if (format != "csv" && format != "tsv" && format != "vizier" && format != "obslist" && format != "stellarium")
        return Refuse("unknown format " + format);

    std::string bytes;
    if (!nocta::ReadRegularFile(list, bytes)) return Refuse("cannot read " + list);
    std::vector<ListedObject> objects;
    Failure failure;
    bool read = false;
    if (format == "obslist") {
        read = ReadObservingLog(QByteArray::fromStdString(bytes), objects, failure);
    } else if (format == "stellarium") {
        read = ReadStellariumList(QByteArray::fromStdString(bytes), objects, failure);
    } else {
        nocta::ListError error;
        read = nocta::ReadObjectTable(bytes, columns, objects, error);
        failure = {error.line, error.reason};
    }
    if (!read) {
        const std::string where = failure.line ? list + ":" + std::to_string(failure.line) : list;
        std::fprintf(stderr, "nocta-import: %s: %s; nothing written\n", where.c_str(), failure.reason.c_str());
        return 1;
    }

    std::string catalog;
    catalog.reserve(objects.size() * 102);
    for (const auto& object : objects) catalog += nocta::FormatListedRecord(object, epoch) + "\r\n";
    if (!force && QFile::exists(QString::fromStdString(output))) return Refuse(output + " exists; --force replaces it");
    if (const int error = nocta::WriteFileAtomically(output, catalog); error != 0)
        return Refuse("cannot write " + output + ": " + std::strerror(error));
    std::printf("%s: %zu objects\n", output.c_str(), objects.size());
    return 0;
}
