#!/usr/bin/env bash
# Neovim's own LSP client against lxm lsp, headless: diagnostics for a Markdown file with
# accents, the first quick fix applied and saved, a word added to the user dictionary and
# one to the project word list through its quick fix, both known at the next start. The
# list is a link, written through; a file outside the workspace folder (no repository) gets no
# project quick fix, and the command for it writes nothing. Then vim.lsp.buf.code_action() itself,
# which sends the line's diagnostics with byte columns: on lines with accents, an emoji and a
# tab the fix chosen is for the word under the cursor and lands exactly on it.
source "$(dirname "$0")/common.sh" nvim
ws=$scratch/ws
doc=$ws/notes.md
user=$scratch/CUSTOM.DCT
mkdir -p "$ws/words" "$scratch/elsewhere"
printf '# Caf\xc3\xa9 notes\n\nA na\xc3\xafve speling of `codez` by Zorblax.\n' >"$doc"
: >"$ws/words/project"
ln -s words/project "$ws/.lexmoor-words"
printf 'Qwyxz\n' >"$scratch/elsewhere/loose.md"

# How every driver ends: its report written, Neovim quit (failing when the driver failed).
cat >"$scratch/tail.lua" <<'LUA'
local ok, err = pcall(main)
if not ok then say("ERROR " .. tostring(err)) end
vim.fn.writefile(out, os.getenv("REPORT"))
vim.cmd(ok and "qall!" or "cquit!")
LUA
# drive SCRIPT FILE [VAR=VALUE...]: Neovim runs SCRIPT on FILE; what it reported.
drive() {
  local script=$1 file=$2 status=0
  shift 2
  env "$@" REPORT="$scratch/report" timeout 60 nvim --headless -u NONE -i NONE -n \
    -c "luafile $script" "$file" >"$scratch/nvim.out" 2>&1 || status=$?
  ((status == 0)) || { cat "$scratch/nvim.out" "$scratch/report" >&2; fail "nvim exited $status"; }
  cat "$scratch/report"
}

cat >"$scratch/drive.lua" <<'LUA'
local out = {}
local function say(line) table.insert(out, line) end
local function main()
local bufnr = vim.api.nvim_get_current_buf()
local published = 0
local id = vim.lsp.start_client({
  name = "lexmoor",
  cmd = { "lxm", "lsp", "--user", os.getenv("LXM_USER") },
  root_dir = vim.fn.fnamemodify(vim.api.nvim_buf_get_name(0), ":h"),
  handlers = { ["textDocument/publishDiagnostics"] = function(...)
    published = published + 1
    return vim.lsp.handlers["textDocument/publishDiagnostics"](...)
  end },
})
vim.lsp.buf_attach_client(bufnr, id)
-- The diagnostics once COUNT of them are there (Neovim shows columns in bytes).
local function diagnostics(count)
  vim.wait(10000, function() return #vim.diagnostic.get(bufnr) == count end, 20)
  local words = {}
  for _, d in ipairs(vim.diagnostic.get(bufnr)) do
    table.insert(words, string.format("%d:%d-%d", d.lnum, d.col, d.end_col))
  end
  table.sort(words)
  return table.concat(words, " ")
end
if os.getenv("AGAIN") then
  vim.wait(10000, function() return published > 0 end, 20)
  say("DIAG " .. diagnostics(0))
  return vim.lsp.stop_client(id)
end
say("DIAG " .. diagnostics(3))
local client = vim.lsp.get_client_by_id(id)
-- The quick fixes of the diagnostic whose message holds WORD.
local function actionsFor(word)
  local target
  for _, d in ipairs(vim.diagnostic.get(bufnr)) do
    if d.message:find(word) then target = d end
  end
  -- The protocol counts UTF-16 code units.
  local line = vim.api.nvim_buf_get_lines(bufnr, target.lnum, target.lnum + 1, true)[1]
  local _, from = vim.str_utfindex(line, target.col)
  local _, to = vim.str_utfindex(line, target.end_col)
  local range = { start = { line = target.lnum, character = from },
                  ["end"] = { line = target.lnum, character = to } }
  return client.request_sync("textDocument/codeAction", {
    textDocument = { uri = vim.uri_from_bufnr(bufnr) }, range = range,
    context = { diagnostics = { { range = range, message = target.message, source = target.source } } },
  }, 10000, bufnr).result
end
local actions = actionsFor("speling")
say("FIRST " .. actions[1].title)
vim.lsp.util.apply_workspace_edit(actions[1].edit, "utf-16")
vim.cmd("write")
client.request_sync("workspace/executeCommand", {
  command = "lexmoor.addToDictionary", arguments = { "Zorblax" } }, 10000, bufnr)
say("AFTER " .. diagnostics(1))
for _, a in ipairs(actionsFor("na")) do
  if a.title:find("project word list") then
    say("PROJECT " .. a.title)
    client.request_sync("workspace/executeCommand", a.command, 10000, bufnr)
  end
end
say("LAST " .. diagnostics(0))
-- A file beyond the workspace folder, in no repository.
vim.cmd("edit " .. os.getenv("LOOSE"))
bufnr = vim.api.nvim_get_current_buf()
vim.lsp.buf_attach_client(bufnr, id)
say("LOOSE " .. diagnostics(1))
local offered = "none"
for _, a in ipairs(actionsFor("Qwyxz")) do
  if a.title:find("project word list") then offered = a.title end
end
say("OFFERED " .. offered)
client.request_sync("workspace/executeCommand", {
  command = "lexmoor.addToProjectWords", arguments = { vim.uri_from_bufnr(bufnr), "Qwyxz" } },
  10000, bufnr)
vim.lsp.stop_client(id)
vim.wait(2000, function() return vim.lsp.get_client_by_id(id) == nil end, 20)
end
LUA
cat "$scratch/tail.lua" >>"$scratch/drive.lua"

run() { drive "$scratch/drive.lua" "$doc" LXM_USER="$user" LOOSE="$scratch/elsewhere/loose.md"; }
report=$(run)
expect "first run" "$report" "DIAG 2:2-8 2:31-38 2:9-16
FIRST Replace with spelling
AFTER 2:2-8
PROJECT Add naïve to the project word list
LAST 
LOOSE 0:0-5
OFFERED none"
expect "saved file" "$(cat "$doc")" "$(printf '# Caf\xc3\xa9 notes\n\nA na\xc3\xafve spelling of `codez` by Zorblax.')"
expect "project word list" "$(cat "$ws/words/project")" "$(printf 'na\xc3\xafve')"
[[ -L $ws/.lexmoor-words ]] || fail "the list's link was replaced"
[[ ! -e $scratch/elsewhere/.lexmoor-words && ! -e $scratch/.lexmoor-words ]] ||
  fail "a list was written outside the workspace"
# The added words persist: the next start reports none.
expect "second run" "$(AGAIN=1 run)" "DIAG "

lines=$scratch/lines.txt
printf 'A na\xc3\xafve speling here.\nThe caf\xc3\xa9 speling.\nSmile \xf0\x9f\x98\x80 speling now.\n\tTabbed speling here.\n' >"$lines"
cat >"$scratch/menu.lua" <<'LUA'
local out = {}
local function say(line) table.insert(out, line) end
local function main()
local bufnr = vim.api.nvim_get_current_buf()
local id = vim.lsp.start_client({ name = "lexmoor",
  cmd = { "lxm", "lsp", "--user", os.getenv("LXM_USER") }, root_dir = os.getenv("ROOT") })
vim.lsp.buf_attach_client(bufnr, id)
local function settle(count)
  vim.wait(10000, function() return #vim.diagnostic.get(bufnr) == count end, 20)
end
settle(5)
-- The menu: the first title and the words offered for the user dictionary are said, the
-- first is taken.
local offered
vim.ui.select = function(items, _, choose)
  offered = items[1][2].title
  for _, item in ipairs(items) do
    if item[2].title:find("user dictionary") then offered = offered .. " | " .. item[2].title end
  end
  choose(items[1], 1)
end
local function fix(row, pick)
  local before = vim.api.nvim_buf_get_lines(bufnr, row - 1, row, true)[1]
  offered = nil
  pick(before)
  vim.wait(10000, function()
    return vim.api.nvim_buf_get_lines(bufnr, row - 1, row, true)[1] ~= before
  end, 20)
  say("OFFERED " .. tostring(offered))
  say("LINE " .. vim.api.nvim_buf_get_lines(bufnr, row - 1, row, true)[1])
end
for row = 1, 4 do
  fix(row, function(line)
    vim.api.nvim_win_set_cursor(0, { row, line:find("speling", 1, true) - 1 })
    vim.lsp.buf.code_action()
  end)
  settle(5 - row)
end
-- A selection of the whole line: the word at its start, else the first one in it.
fix(1, function(line) vim.lsp.buf.range_code_action(nil, { 1, 0 }, { 1, #line }) end)
settle(0)
vim.lsp.stop_client(id)
vim.wait(2000, function() return vim.lsp.get_client_by_id(id) == nil end, 20)
end
LUA
cat "$scratch/tail.lua" >>"$scratch/menu.lua"
menu=$(drive "$scratch/menu.lua" "$lines" LXM_USER="$scratch/MENU.DCT" ROOT="$scratch")
expected=(
  "OFFERED Replace with spelling | Add speling to the user dictionary" $'LINE A na\u00efve spelling here.' \
  "OFFERED Replace with spelling | Add speling to the user dictionary" $'LINE The caf\u00e9 spelling.' \
  "OFFERED Replace with spelling | Add speling to the user dictionary" $'LINE Smile \U0001F600 spelling now.' \
  "OFFERED Replace with spelling | Add speling to the user dictionary" $'LINE \tTabbed spelling here.' \
  $'OFFERED Replace with naive | Add na\u00efve to the user dictionary' "LINE A naive spelling here.")
expect "code action menu" "$menu" "$(printf '%s\n' "${expected[@]}")"
echo "nvim: ok"
