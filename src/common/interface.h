#pragma once

namespace libpath {

// The base of every interface of the tool's seams: an implementation is used only through a
// reference to its interface, so it is never copied or moved, and it may be destroyed through it.
class Interface {
 public:
  Interface(const Interface&) = delete;
  Interface& operator=(const Interface&) = delete;
  Interface(Interface&&) = delete;
  Interface& operator=(Interface&&) = delete;
  virtual ~Interface() = default;

 protected:
  Interface() = default;
};

}  // namespace libpath
