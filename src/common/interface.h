#pragma once

namespace libpath {

// The base of every interface of the tool's seams: an implementation is used only through a
// reference to its interface, so it is never copied or moved. Each one lives where it is made and
// is never destroyed through the interface, so no destructor takes room in every table of
// virtual functions.
class Interface {
 public:
  Interface(const Interface&) = delete;
  Interface& operator=(const Interface&) = delete;
  Interface(Interface&&) = delete;
  Interface& operator=(Interface&&) = delete;

 protected:
  Interface() = default;
  ~Interface() = default;
};

}  // namespace libpath
