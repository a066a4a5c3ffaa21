#include "kernel/indi_xml.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace nocta {

namespace {

using Devices = std::map<std::string, std::map<std::string, IndiProperty>>;

constexpr std::size_t kMaxBuffer = std::size_t{4} * 1024 * 1024;  // no mount sends this much in one element

std::string Unescape(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            out += text[i];
            continue;
        }
        static const std::pair<const char*, char> entities[] = {
            {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
        bool done = false;
        for (const auto& [entity, c] : entities) {
            std::string e = entity;
            if (text.compare(i, e.size(), e) == 0) {
                out += c;
                i += e.size() - 1;
                done = true;
                break;
            }
        }
        if (!done) out += '&';
    }
    return out;
}

std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string Trimmed(const std::string& text) {
    auto start = text.find_first_not_of(" \t\r\n");
    if (start == std::string::npos) return {};
    auto end = text.find_last_not_of(" \t\r\n");
    return text.substr(start, end - start + 1);
}

// Attributes of a start tag "<name a="1" b='2'>".
std::map<std::string, std::string> Attributes(const std::string& tag) {
    std::map<std::string, std::string> out;
    std::size_t i = tag.find_first_of(" \t\r\n");
    while (i != std::string::npos && i < tag.size()) {
        auto eq = tag.find('=', i);
        if (eq == std::string::npos) break;
        std::string key = Trimmed(tag.substr(i, eq - i));
        std::size_t q = eq + 1;
        while (q < tag.size() && (tag[q] == ' ' || tag[q] == '\t')) ++q;
        if (q >= tag.size() || (tag[q] != '"' && tag[q] != '\'')) break;
        auto end = tag.find(tag[q], q + 1);
        if (end == std::string::npos) break;
        out[key] = Unescape(tag.substr(q + 1, end - q - 1));
        i = end + 1;
    }
    return out;
}

// The '>' ending the start tag at 0, outside quoted values.
std::size_t StartTagEnd(const std::string& text) {
    char quote = 0;
    for (std::size_t i = 1; i < text.size(); ++i) {
        char c = text[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i;
        } else if (c == '<') {
            return std::string::npos - 1;  // a new tag before this one ended: not XML
        }
    }
    return std::string::npos;
}

// Sexagesimal ("5:34:30") or decimal.
bool IndiNumber(const std::string& text, double& value) {
    std::string t = Trimmed(text);
    if (t.empty()) return false;
    double sign = 1, result = 0, unit = 1;
    std::size_t i = 0;
    if (t[0] == '-' || t[0] == '+') {
        sign = t[0] == '-' ? -1 : 1;
        i = 1;
    }
    while (i <= t.size()) {
        auto end = t.find_first_of(": ", i);
        std::string part = t.substr(i, end == std::string::npos ? std::string::npos : end - i);
        char* stop = nullptr;
        double piece = std::strtod(part.c_str(), &stop);
        if (part.empty() || stop != part.c_str() + part.size() || !std::isfinite(piece)) return false;
        result += piece / unit;
        unit *= 60;
        if (end == std::string::npos) break;
        i = end + 1;
    }
    value = sign * result;
    return true;
}

std::string Number(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.8f", value);
    return text;
}

void Handle(const std::string& element, const std::string& name, Devices& devices,
            std::map<std::string, std::string>* messages) {
    std::size_t gt = StartTagEnd(element);
    auto attributes = Attributes(element.substr(0, gt));
    const std::string device = attributes["device"];
    if (name == "message") {
        if (messages != nullptr && !attributes["message"].empty()) (*messages)[device] = attributes["message"];
        return;
    }
    if (name == "delProperty") {
        if (attributes.count("name"))
            devices[device].erase(attributes["name"]);
        else
            devices.erase(device);
        return;
    }
    bool define = name.compare(0, 3, "def") == 0;
    bool update = name.compare(0, 3, "set") == 0;
    if ((!define && !update) || name.size() < 9 || name.compare(name.size() - 6, 6, "Vector") != 0) return;
    std::string kind = name.substr(3, name.size() - 9);
    if (device.empty() || attributes["name"].empty()) return;
    IndiProperty& property = devices[device][attributes["name"]];
    if (define)
        property = IndiProperty{kind, attributes["state"], {}};
    else if (attributes.count("state"))
        property.state = attributes["state"];
    if (!attributes["message"].empty() && messages != nullptr) (*messages)[device] = attributes["message"];
    // Children: <oneNumber name="RA">5.5</oneNumber> or <defNumber ...>.
    std::size_t at = gt + 1;
    for (;;) {
        auto open = element.find('<', at);
        if (open == std::string::npos || element.compare(open, 2, "</") == 0) break;
        std::string rest = element.substr(open);
        std::size_t tagEnd = StartTagEnd(rest);
        if (tagEnd >= rest.size()) break;
        auto childAttributes = Attributes(rest.substr(0, tagEnd));
        auto close = rest.find("</", tagEnd);
        if (close == std::string::npos) break;
        if (!childAttributes["name"].empty())
            property.elements[childAttributes["name"]] = Trimmed(Unescape(rest.substr(tagEnd + 1, close - tagEnd - 1)));
        auto closeEnd = rest.find('>', close);
        if (closeEnd == std::string::npos) break;
        at = open + closeEnd + 1;
    }
}

}  // namespace

std::string IndiTcpAddress(const std::string& server) {
    std::string text = Trimmed(server);
    if (text.compare(0, 6, "tcp://") == 0) text = text.substr(6);
    if (text.empty()) text = kIndiDefaultServer;
    std::string host = text, port = "7624";
    auto close = text.find(']');
    auto colon = text.rfind(':');
    if (colon != std::string::npos && (text[0] != '[' || (close != std::string::npos && colon > close))) {
        host = text.substr(0, colon);
        port = text.substr(colon + 1);
    }
    if (host.empty() || port.empty() || port.size() > 5) return {};
    for (char c : host)
        if (static_cast<unsigned char>(c) <= ' ' || c == '/' || c == '@') return {};
    int number = 0;
    for (char c : port) {
        if (c < '0' || c > '9') return {};
        number = number * 10 + (c - '0');
    }
    if (number < 1 || number > 65535) return {};
    return "tcp://" + host + ":" + port;
}

int IndiParser::Feed(const std::string& bytes, Devices& devices, std::map<std::string, std::string>* messages) {
    buffer_ += bytes;
    int taken = 0;
    for (;;) {
        auto lt = buffer_.find('<');
        if (lt == std::string::npos) {
            buffer_.clear();
            break;
        }
        buffer_.erase(0, lt);
        if (buffer_.compare(0, 2, "<?") == 0 || buffer_.compare(0, 4, "<!--") == 0) {
            auto end = buffer_.find('>');
            if (end == std::string::npos) break;
            buffer_.erase(0, end + 1);
            continue;
        }
        std::size_t nameEnd = buffer_.find_first_of(" \t\r\n/>", 1);
        if (nameEnd == std::string::npos) {
            if (buffer_.size() > 256) buffer_.erase(0, 1);
            break;
        }
        std::string name = buffer_.substr(1, nameEnd - 1);
        std::size_t gt = StartTagEnd(buffer_);
        if (name.empty() || gt == std::string::npos - 1) {
            buffer_.erase(0, 1);  // not a tag: skip the '<'
            continue;
        }
        if (gt == std::string::npos) {
            if (buffer_.size() > kMaxBuffer) buffer_.clear();
            break;
        }
        std::size_t end;
        if (buffer_[gt - 1] == '/') {
            end = gt + 1;
        } else {
            auto close = buffer_.find("</" + name + ">", gt);
            if (close == std::string::npos) {
                if (buffer_.size() > kMaxBuffer) buffer_.clear();
                break;
            }
            end = close + name.size() + 3;
        }
        Handle(buffer_.substr(0, end), name, devices, messages);
        buffer_.erase(0, end);
        ++taken;
    }
    return taken;
}

std::string IndiEscape(const std::string& text) { return Escape(text); }

std::string IndiNumberText(double value) { return Number(value); }

bool ParseIndiNumber(const std::string& text, double& value) { return IndiNumber(text, value); }

}  // namespace nocta
