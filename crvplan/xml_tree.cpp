#include "crvplan/xml_tree.h"

#include <expat.h>

#include <cstring>

namespace {

// A plan holds tens of points; these are far beyond any plan file and keep a hostile
// file from building a huge tree.
constexpr long MAX_ELEMENTS = 200000;
constexpr int MAX_DEPTH = 64;
// Expat reports a name in a namespace as URI, this separator, local name.
constexpr char NAMESPACE_SEPARATOR = '\x01';

struct TreeBuilder {
  XML_Parser parser = nullptr;
  std::unique_ptr<XmlElement> root;
  std::vector<XmlElement*> open;
  long elements = 0;
  std::string error;
};

void split_name(const char* expat_name, std::string& name_space, std::string& local) {
  const char* separator = std::strchr(expat_name, NAMESPACE_SEPARATOR);
  if (separator) {
    name_space.assign(expat_name, separator);
    local = separator + 1;
  } else {
    name_space.clear();
    local = expat_name;
  }
}

void stop(TreeBuilder& builder, const std::string& problem) {
  if (builder.error.empty())
    builder.error = "line " + std::to_string(XML_GetCurrentLineNumber(builder.parser)) + ": " + problem;
  XML_StopParser(builder.parser, XML_FALSE);
}

void XMLCALL start_element(void* data, const XML_Char* name, const XML_Char** attributes) {
  TreeBuilder& builder = *static_cast<TreeBuilder*>(data);
  if (++builder.elements > MAX_ELEMENTS) return stop(builder, "more elements than a plan file can hold");
  if (static_cast<int>(builder.open.size()) >= MAX_DEPTH) return stop(builder, "elements nested too deep");
  auto element = std::make_unique<XmlElement>();
  split_name(name, element->name_space, element->name);
  element->line = static_cast<long>(XML_GetCurrentLineNumber(builder.parser));
  for (int k = 0; attributes[k]; k += 2) {
    std::string attribute_space, local;
    split_name(attributes[k], attribute_space, local);
    element->attributes[local] = attributes[k + 1];
  }
  XmlElement* raw = element.get();
  if (builder.open.empty())
    builder.root = std::move(element);
  else
    builder.open.back()->children.push_back(std::move(element));
  builder.open.push_back(raw);
}

void XMLCALL end_element(void* data, const XML_Char*) { static_cast<TreeBuilder*>(data)->open.pop_back(); }

void XMLCALL character_data(void* data, const XML_Char* text, int length) {
  TreeBuilder& builder = *static_cast<TreeBuilder*>(data);
  if (!builder.open.empty()) builder.open.back()->text.append(text, static_cast<std::size_t>(length));
}

// No plan format has a document type; refusing it refuses every entity declaration and
// with it the entity expansion attacks.
void XMLCALL doctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
  stop(*static_cast<TreeBuilder*>(data), "a DOCTYPE, which no plan file has");
}

}  // namespace

const XmlElement* XmlElement::child(const std::string& local_name) const {
  for (const auto& c : children)
    if (c->name == local_name) return c.get();
  return nullptr;
}

std::string XmlElement::child_text(const std::string& local_name) const {
  const XmlElement* c = child(local_name);
  return c ? trimmed(c->text) : std::string();
}

std::vector<const XmlElement*> XmlElement::children_named(const std::string& local_name) const {
  std::vector<const XmlElement*> found;
  for (const auto& c : children)
    if (c->name == local_name) found.push_back(c.get());
  return found;
}

std::string XmlElement::where() const { return "element <" + name + "> at line " + std::to_string(line); }

std::unique_ptr<XmlElement> parse_xml(const std::string& text, std::string& error) {
  TreeBuilder builder;
  builder.parser = XML_ParserCreateNS(nullptr, NAMESPACE_SEPARATOR);
  if (!builder.parser) {
    error = "out of memory for the XML parser";
    return nullptr;
  }
  XML_SetUserData(builder.parser, &builder);
  XML_SetElementHandler(builder.parser, start_element, end_element);
  XML_SetCharacterDataHandler(builder.parser, character_data);
  XML_SetStartDoctypeDeclHandler(builder.parser, doctype);
  const XML_Status status =
      XML_Parse(builder.parser, text.data(), static_cast<int>(text.size()), XML_TRUE);
  if (status != XML_STATUS_OK && builder.error.empty())
    builder.error = "line " + std::to_string(XML_GetCurrentLineNumber(builder.parser)) + ": not well-formed XML (" +
                    XML_ErrorString(XML_GetErrorCode(builder.parser)) + ")";
  XML_ParserFree(builder.parser);
  if (!builder.error.empty()) {
    error = builder.error;
    return nullptr;
  }
  return std::move(builder.root);
}

std::string xml_escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    const unsigned char u = static_cast<unsigned char>(c);
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default:
        if (u >= 0x20 || c == '\t' || c == '\n' || c == '\r') out += c;
    }
  }
  return out;
}
