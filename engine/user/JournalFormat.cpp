/*
 * Converts a journal to bytes and back, and uses one to check or restore file contents held in
 * memory. A journal lists stretches of a file with their old bytes and, in version 2, their new
 * ones. EncodeJournal writes version 2, while DecodeJournal reads both versions and checks the
 * trailing checksum before it interprets any field. FitsJournal tells whether contents could be
 * the old file, the new one or a mixture, and RolledBack puts the old bytes back.
 */
#include "user/JournalFormat.h"

#include <algorithm>

namespace lexmoor {

namespace {

constexpr char kMagic[7] = {'L', 'X', 'M', 'J', 'R', 'N', 'L'};
constexpr size_t kMagicSize = 8;  // kMagic and the version digit
// Indexed by version: the magic, the 8-byte fields and the 4-byte stretch count, which makes 36
// bytes for version 1 and 52 for version 2.
constexpr size_t kFixedPart[3] = {0, kMagicSize + 8 + 8 + 8 + 4, kMagicSize + 8 * 5 + 4};
constexpr size_t kChecksumSize = 8;

class Fnv {  // FNV-1a, 64 bits
 public:
  void Add(const unsigned char* p, size_t n) {
    for (size_t i = 0; i < n; ++i) h_ = (h_ ^ p[i]) * 1099511628211ull;
  }
  uint64_t Value() const { return h_; }

 private:
  uint64_t h_ = 14695981039346656037ull;
};

void PutNumber(FileBytes& out, uint64_t v, int bytes) {
  // Low byte first on any machine: 0x0102 in 4 bytes becomes 02 01 00 00. GetNumber reads the same
  // order back.
  for (int k = 0; k < bytes; ++k) out.push_back(static_cast<unsigned char>(v >> (8 * k)));
}

uint64_t GetNumber(const unsigned char* p, int bytes) {
  uint64_t v = 0;
  for (int k = bytes - 1; k >= 0; --k) v = (v << 8) | p[k];
  return v;
}

void PutBytes(FileBytes& out, const FileBytes& bytes) {
  PutNumber(out, bytes.size(), 4);
  out.insert(out.end(), bytes.begin(), bytes.end());
}

// Reads a length and that many bytes at `at`, within body; false when they do not fit.
bool GetBytes(const FileBytes& in, size_t body, size_t& at, FileBytes& bytes) {
  if (body - at < 4) return false;
  uint64_t n = GetNumber(&in[at], 4);
  at += 4;
  // The length is compared with the room left, not added to at, so a huge value cannot wrap. at
  // never passes body, which keeps the subtraction valid too.
  if (body - at < n) return false;
  bytes.assign(in.begin() + static_cast<ptrdiff_t>(at),
               in.begin() + static_cast<ptrdiff_t>(at + n));
  at += n;
  return true;
}

int VersionOf(const FileBytes& in) {
  if (in.size() < kMagicSize || !std::equal(kMagic, kMagic + 7, in.begin())) return 0;
  return in[7] == '1' ? 1 : in[7] == '2' ? 2 : 0;
}

}  // namespace

FileBytes EncodeJournal(const Journal& J) {
  FileBytes out(kMagic, kMagic + 7);
  out.push_back('2');
  for (uint64_t v : {J.Device, J.Inode, J.Length, J.NewLength, J.Kept}) PutNumber(out, v, 8);
  PutNumber(out, J.Stretches.size(), 4);
  for (const JournalStretch& s : J.Stretches) {
    PutNumber(out, s.Offset, 8);
    PutBytes(out, s.Bytes);
    PutBytes(out, s.NewBytes);
  }
  Fnv sum;
  sum.Add(out.data(), out.size());
  PutNumber(out, sum.Value(), 8);
  return out;
}

bool DecodeJournal(const FileBytes& In, Journal& J) {
  int version = VersionOf(In);
  // With this minimum size, the fixed fields and the count can be read below without further
  // checks.
  if (version == 0 || In.size() < kFixedPart[version] + kChecksumSize) return false;
  size_t body = In.size() - kChecksumSize;
  Fnv sum;
  sum.Add(In.data(), body);
  if (GetNumber(&In[body], 8) != sum.Value()) return false;
  // J is untouched until the checksum matches, but a failure after this point leaves it partly
  // filled.
  J = Journal{};
  J.Version = version;
  uint64_t* fields[] = {&J.Device, &J.Inode, &J.Length, &J.NewLength, &J.Kept};
  size_t at = kMagicSize;
  // Version 1 holds only Device, Inode and Length; the other two keep their initial values.
  for (int k = 0; k < (version == 1 ? 3 : 5); ++k, at += 8) *fields[k] = GetNumber(&In[at], 8);
  uint64_t count = GetNumber(&In[at], 4);
  at += 4;
  uint64_t end = 0;  // stretches come in order, apart
  for (uint64_t k = 0; k < count; ++k) {
    JournalStretch s;
    if (body - at < 8) return false;
    s.Offset = GetNumber(&In[at], 8);
    at += 8;
    if (!GetBytes(In, body, at, s.Bytes) || (version == 2 && !GetBytes(In, body, at, s.NewBytes)))
      return false;
    if (s.Offset < end || s.Offset + s.Bytes.size() > J.Length ||
        (version == 2 && s.Offset + s.NewBytes.size() > J.NewLength))
      return false;
    end = s.Extent();
    J.Stretches.push_back(std::move(s));
  }
  // Bytes left over after the last stretch make the journal invalid.
  return at == body;
}

uint64_t KeptChecksum(const FileBytes& File, const Journal& J) {
  // Only bytes outside the stretches and below the shorter length are summed, as those are the
  // same before and after the change. With lengths 100 and 80 and a stretch from 10 to 20, that is
  // 0 to 9 and 20 to 79. The stretches must be in order, or begin - at would wrap.
  uint64_t limit = std::min(J.Length, J.NewLength);
  if (File.size() < limit) return 0;
  Fnv sum;
  uint64_t at = 0;
  for (const JournalStretch& s : J.Stretches) {
    uint64_t begin = std::min(s.Offset, limit);
    sum.Add(File.data() + at, begin - at);
    at = std::max(at, std::min(s.Extent(), limit));
  }
  sum.Add(File.data() + at, limit - at);
  return sum.Value();
}

namespace {

bool OldOrNew(const FileBytes& now, const JournalStretch& s) {
  // Each byte is judged alone, so a half-written stretch passes: with old AB and new CD, CB fits.
  // Places past the end of now are not judged.
  for (uint64_t p = s.Offset; p < s.Extent() && p < now.size(); ++p) {
    uint64_t i = p - s.Offset;
    bool old = i < s.Bytes.size() && now[p] == s.Bytes[i];
    if (!old && !(i < s.NewBytes.size() && now[p] == s.NewBytes[i])) return false;
  }
  return true;
}

}  // namespace

bool FitsJournal(const FileBytes& Now, const Journal& J) {
  // Version 1 carries neither new bytes nor a kept checksum, so there is nothing to compare and it
  // is accepted.
  if (J.Version == 1) return true;
  uint64_t shorter = std::min(J.Length, J.NewLength), longer = std::max(J.Length, J.NewLength);
  if (Now.size() < shorter || Now.size() > longer || KeptChecksum(Now, J) != J.Kept) return false;
  return std::all_of(J.Stretches.begin(), J.Stretches.end(),
                     [&Now](const JournalStretch& s) { return OldOrNew(Now, s); });
}

FileBytes RolledBack(FileBytes Now, const Journal& J) {
  // Growing comes first so that old bytes beyond a shortened end have a place to go; the last
  // resize cuts off what the change had added. Grown bytes that no stretch covers stay zero.
  Now.resize(std::max<uint64_t>(Now.size(), J.Length));
  for (const JournalStretch& s : J.Stretches)
    std::copy(s.Bytes.begin(), s.Bytes.end(), Now.begin() + static_cast<ptrdiff_t>(s.Offset));
  Now.resize(J.Length);
  return Now;
}

}  // namespace lexmoor
