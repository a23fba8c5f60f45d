// XML read with libexpat into a small tree of elements, and the escaping of text written
// as XML. A document is refused whole: not well-formed, a DOCTYPE (no entity of any
// kind is expanded), or more elements or depth than a plan file could need.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "crvplan/text.h"

struct XmlElement {
  std::string name;       // local name, without its namespace
  std::string name_space; // the namespace URI; "" for none
  std::map<std::string, std::string> attributes;  // by local name
  std::string text;       // the character data directly inside, whitespace kept
  long line = 0;          // where the start tag is
  std::vector<std::unique_ptr<XmlElement>> children;

  // The first child of that local name, or nullptr.
  const XmlElement* child(const std::string& local_name) const;
  // Its text with surrounding whitespace trimmed; "" when there is no such child.
  std::string child_text(const std::string& local_name) const;
  std::vector<const XmlElement*> children_named(const std::string& local_name) const;
  // "element <name> at line N", for messages.
  std::string where() const;
};

// The root element of the document, or nullptr with `error` set ("line N: ...").
std::unique_ptr<XmlElement> parse_xml(const std::string& text, std::string& error);

// Text for XML content and attribute values: & < > " ' escaped, and the characters
// XML 1.0 does not allow (controls other than tab, line feed and carriage return) left out.
std::string xml_escaped(const std::string& text);
