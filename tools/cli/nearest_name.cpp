/*
 * Scores every candidate name by its edit distance to the word and keeps the closest within a
 * limit that grows with the word's length. Only when none is close enough does it try the word as
 * the start of a name.
 */
#include "tools/cli/nearest_name.h"

#include <algorithm>

namespace lexcli {

std::size_t EditDistance(std::string_view a, std::string_view b) {
  // Three rows of the optimal-string-alignment table are enough.
  std::vector<std::size_t> before(b.size() + 1);
  std::vector<std::size_t> previous(b.size() + 1);
  std::vector<std::size_t> current(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) previous[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    current[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t change = a[i - 1] == b[j - 1] ? 0 : 1;
      current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + change});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        current[j] = std::min(current[j], before[j - 2] + 1);
      }
    }
    // The two swaps move the rows up without copying: before gets row i - 1, previous gets row i,
    // and current is a spare that the next pass overwrites.
    before.swap(previous);
    previous.swap(current);
  }
  return previous[b.size()];
}

std::string NearestName(std::string_view word, const std::vector<std::string>& names) {
  // Dashes are not letters a user mistypes: "--jsn" has one wrong letter.
  const std::size_t dashes = std::min(word.find_first_not_of('-'), word.size());
  // "--jsn" has 3 letters and allows 1 slip; "compres" has 7 and allows 2.
  const std::size_t allowed = std::max<std::size_t>(1, (word.size() - dashes) / 3);
  std::string best;
  std::size_t bestDistance = allowed + 1;
  for (const std::string& name : names) {
    const std::size_t distance = EditDistance(word, name);
    if (distance < bestDistance) {
      best = name;
      bestDistance = distance;
    }
  }
  // Dashes alone stop here, since they would start every option.
  if (!best.empty() || word.size() <= dashes) return best;
  std::vector<std::string> started;
  for (const std::string& name : names) {
    if (name.size() > word.size() && name.compare(0, word.size(), word) == 0) started.push_back(name);
  }
  return started.size() == 1 ? started.front() : std::string();
}

}  // namespace lexcli
