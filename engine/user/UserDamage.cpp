#include "user/UserDamage.h"

#include <algorithm>

#include "dictionary/EntryCache.h"
#include "dictionary/Sections.h"
#include "lexmoor/CharTables.h"

namespace lexmoor {

namespace {

// The bytes seen as a user dictionary.
struct UserImage {
  explicit UserImage(const FileBytes& bytes);

  CEntry At(int32_t i) const {
    return DecodeEntry(&Bytes[static_cast<size_t>(HeaderAt + kHeaderSize + kEntrySize * (i - 1))]);
  }
  bool EndsNode(int32_t i) const { return At(i).Flags & kLastOfNode; }

  const FileBytes& Bytes;
  int64_t HeaderAt = -1;  // just after the first 0x1A; -1 without one
  bool HeaderWhole = false;
  CBlock Header;        // the five fields as stored
  int32_t Present = 0;  // entries held whole, from entry 1 on
};

UserImage::UserImage(const FileBytes& bytes) : Bytes(bytes) {
  auto mark = std::find(bytes.begin(), bytes.end(), 0x1A);
  if (mark == bytes.end()) return;
  HeaderAt = mark - bytes.begin() + 1;
  int64_t rest = static_cast<int64_t>(bytes.size()) - HeaderAt - kHeaderSize;
  if (rest < 0) return;
  HeaderWhole = true;
  DecodeHeader(&bytes[static_cast<size_t>(HeaderAt)], Header);
  Present = static_cast<int32_t>(std::min<int64_t>(rest / kEntrySize, kMostEntries));
}

bool HasUserTitle(const FileBytes& bytes) {
  return bytes.size() >= kUserDictTitle.size() &&
         std::equal(kUserDictTitle.begin(), kUserDictTitle.end(), bytes.begin());
}

// A header that no writer of the format leaves; null when it could be one.
const char* HeaderFault(const UserImage& m) {
  const CBlock& h = m.Header;
  // Every writer stores the header's own place in it.
  if (h.HeaderPos != m.HeaderAt) return "its header names another place as its own";
  if (h.EntryCount < 0 || h.EntryCount > kMostEntries)
    return "its header holds an impossible entry count";
  if (h.EntriesUsed < 1 || h.EntriesUsed >= kUserEntryLimit)
    return "its header holds an impossible number of entries in use";
  if (h.WordCount < 1) return "its header holds an impossible word count";
  if (m.Present < h.EntriesUsed) return "the file is cut short";
  return nullptr;
}

// The rules every change keeps (a child after its parent, within the entries in use, at the
// start of a node that nothing else leads to; no letter twice in a node), or null. Words
// counts the word ends.
const char* TreeFault(const UserImage& m, int32_t& words) {
  const int32_t n = m.Header.EntriesUsed;
  std::vector<bool> reached(static_cast<size_t>(n) + 1);
  uint64_t letters = 0;  // of the node being read; code 0 also stands for foreign characters
  for (int32_t i = 1; i <= n; ++i) {
    CEntry x = m.At(i);
    uint64_t letter = uint64_t{1} << (x.Flags & kLetterMask);
    if ((letters & letter) && letter != 1) return "a node holds one letter twice";
    letters = (x.Flags & kLastOfNode) ? 0 : letters | letter;
    if (x.Flags & kWordEnd) ++words;
    if (x.Child == 0) continue;
    if (x.Child == kFreeSlot) return "its letter tree holds a free slot";
    if (x.Child <= i || x.Child > n) return "a child index points outside its letter tree";
    if (!m.EndsNode(x.Child - 1)) return "a child index points into a node";
    if (reached[x.Child]) return "two entries lead to one node";
    reached[x.Child] = true;
  }
  if (!m.EndsNode(n)) return "a node runs past the entries in use";
  for (int32_t s = 2; s <= n; ++s)
    if (m.EndsNode(s - 1) && !reached[s]) return "entries in use are outside its letter tree";
  return nullptr;
}

struct Reader {
  const UserImage& Image;
  int32_t Last;                // the last entry that may be read
  std::vector<uint8_t> Leads;  // links that may be sound leading to each entry, up to 2
  std::vector<std::string>& Words;

  bool MaySound(int32_t i, CEntry x) const {
    return x.Child > i && x.Child <= Last && x.Child != kFreeSlot && Image.EndsNode(x.Child - 1) &&
           Image.At(x.Child).Child != kFreeSlot;
  }
  void CountLeads() {
    for (int32_t i = 1; i <= Last; ++i)
      if (CEntry x = Image.At(i); MaySound(i, x) && Leads[x.Child] < 2) ++Leads[x.Child];
  }
  // Links only go forward and each node is reached once: the work is one read per entry.
  void Collect(int32_t node, std::string& prefix) {
    for (int32_t i = node; i <= Last; ++i) {
      CEntry x = Image.At(i);
      if (x.Child == kFreeSlot) return;  // the entries in use end before a free slot
      prefix.push_back(static_cast<char>(Alphabet[x.Flags]));
      if ((x.Flags & kWordEnd) && prefix.size() >= 2) Words.push_back(prefix);
      if (MaySound(i, x) && Leads[x.Child] == 1 && prefix.size() < kMaxUserWordLength)
        Collect(x.Child, prefix);
      prefix.pop_back();
      if (x.Flags & kLastOfNode) return;
    }
  }
};

}  // namespace

CDictDamage CheckUserBytes(const FileBytes& Bytes) {
  UserImage m(Bytes);
  const char* fault = nullptr;
  int32_t words = 0;
  if (m.HeaderAt < 0)
    fault = "it has no section header";
  else if (!m.HeaderWhole)
    fault = "the file ends inside its header";
  else if (m.Header.IsMain != 0)
    return {CDictDamage::Kind::NotADictionary, "not a user dictionary"};
  else if (!(fault = HeaderFault(m)) && !(fault = TreeFault(m, words)) &&
           m.Header.WordCount < words)
    fault = "its header counts fewer words than it holds";
  if (!fault) return {};
  // The structure is the evidence; a Lexmoor preamble tells a damaged dictionary from a file
  // that never was one (an image whose bytes happen to hold a header).
  if (!HasUserTitle(Bytes)) return {CDictDamage::Kind::NotADictionary, "not a Lexmoor dictionary"};
  return {CDictDamage::Kind::Damaged, fault};
}

bool RefuseDamaged(const FileBytes& Bytes, const std::string& DictPath, CError& Error) {
  CDictDamage damage = CheckUserBytes(Bytes);
  if (damage.What == CDictDamage::Kind::None) return true;
  std::string message = DamageMessage(damage) + "; nothing was written to it";
  if (damage.What == CDictDamage::Kind::Damaged)
    message += " (lxm user repair " + DictPath + " saves its readable words)";
  Error = CError{CError::Kind::FileFailed, 0, DictPath, message};
  return false;
}

bool ReadableUserWords(const FileBytes& Bytes, std::vector<std::string>& Words) {
  UserImage m(Bytes);
  if (!m.HeaderWhole || m.Header.IsMain != 0) return false;
  // A header that may be damaged itself only ever narrows what is read.
  int32_t last = m.Present;
  if (m.Header.EntriesUsed >= 1 && m.Header.EntriesUsed < last) last = m.Header.EntriesUsed;
  Reader reader{m, last, std::vector<uint8_t>(static_cast<size_t>(last) + 1), Words};
  reader.CountLeads();
  std::string prefix;
  if (last >= 1) reader.Collect(1, prefix);
  return true;
}

}  // namespace lexmoor
