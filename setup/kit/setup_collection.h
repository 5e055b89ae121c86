// The walk every kit collection offers: each element, in order, is handed to
// the callback as a fresh copy together with the caller's value, so nothing
// the callback does reaches the collection. A callback result of 0 stops the
// walk.
#pragma once

#include <functional>

template <typename Element>
using ForEachCallback = std::function<int(Element& copy, void* callerValue)>;

// True when every element was visited; false when the callback stopped early.
template <typename Collection, typename Element = typename Collection::value_type>
bool ForEachCopy(const Collection& collection, const ForEachCallback<Element>& callback,
                 void* callerValue) {
  for (const Element& element : collection) {
    Element copy(element);
    if (callback(copy, callerValue) == 0) return false;
  }
  return true;
}
