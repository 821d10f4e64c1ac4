#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, ASan and UBSan in their own build
# folder and runs each one for a bounded time on a seed corpus made from
# the fixtures: tests/fixtures/records, richtext and background, the
# word-processor sample of tests/host/forms/tabs/fixtures, and for the
# markup interpreter the sample page texts of tools/pagetexts with
# malformed pages made here.
# Usage: tests/fuzz/run.sh [seconds per target, default 60]
# The targets together get the number of targets times the seconds. The
# background-text reader, a few dozen lines covered within seconds, gets a
# third of its share and gives the rest to the rich-text reader, the largest
# and slowest (each input builds text documents). Each target runs on one
# core, so as many run at once as there are cores, each to its own log,
# printed when its round ends.
# Environment: BRINDLE_FUZZ_BUILD_DIR (default: build-fuzz in the source
# root), BRINDLE_FUZZ_PARALLEL (targets at once, default: nproc).
set -euo pipefail
seconds="${1:-60}"
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${BRINDLE_FUZZ_BUILD_DIR:-$root/build-fuzz}"
fixtures="$root/tests/fixtures/records"
# Longest run first, so that the short ones share a round (below).
targets=(rtf_reader_fuzz markup_fuzz record_reader_fuzz delimited_fuzz soap_envelope_fuzz qbxml_response_fuzz
         background_text_fuzz)
background_seconds=$(( seconds / 3 > 0 ? seconds / 3 : 1 ))
declare -A time_of=([background_text_fuzz]=$background_seconds
                    [rtf_reader_fuzz]=$(( 2 * seconds - background_seconds > 0 ? 2 * seconds - background_seconds : 1 )))

# As scripts/build: ccache serves a clone in another folder (CI) with what
# this one compiled.
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
if [ ! -f "$build/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S "$root/tests/fuzz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
fi
cmake --build "$build" --parallel "${BRINDLE_FUZZ_JOBS:-4}"

# Seeds: every fixture behind the option byte each target reads first.
seeds="$build/seeds"
rm -rf "$seeds"
for target in "${targets[@]}"; do mkdir -p "$seeds/$target"; done
for f in "$fixtures"/reader/*; do
  # plain; no error on duplicates; inventory list with forms withdrawn;
  # customer inventory
  for opt in '\000' '\001' '\012' '\026'; do
    { printf "$opt"; cat "$f"; } >"$seeds/record_reader_fuzz/$(basename "$f").$(printf '%s' "$opt" | tr -d '\\')"
  done
done
for f in "$fixtures"/delimited/*; do
  # default markers without and with the key "Name"; nested; local information
  for opt in '\010' '\110' '\023' '\024'; do
    { printf "$opt"; cat "$f"; } >"$seeds/delimited_fuzz/$(basename "$f").$(printf '%s' "$opt" | tr -d '\\')"
  done
done
for f in "$root"/tests/fixtures/richtext/* "$root"/tests/host/forms/tabs/fixtures/*.rtf; do
  # as read; laid out as a box shows it
  for opt in '\000' '\001'; do
    { printf "$opt"; cat "$f"; } >"$seeds/rtf_reader_fuzz/$(basename "$f").$(printf '%s' "$opt" | tr -d '\\')"
  done
done
for f in "$root"/tests/fixtures/background/*; do
  # two, three and four tabs
  for opt in '\002' '\003' '\004'; do
    { printf "$opt"; cat "$f"; } >"$seeds/background_text_fuzz/$(basename "$f").$(printf '%s' "$opt" | tr -d '\\')"
  done
done

# Page texts behind the two option bytes (see markup_fuzz.cpp): no
# page name, then a PDF back page in developer mode on a PDF printer, then
# a front page on a laser with four page-top lines.
markup_seed() {
  local name="$1"; shift
  for opt in '\000\000' '\006\001' '\041\020'; do
    { printf "$opt"; cat; } <"$1" >"$seeds/markup_fuzz/$name.$(printf '%s' "$opt" | tr -d '\\')"
  done
}
for f in "$root"/tools/pagetexts/sample-*.txt; do markup_seed "$(basename "$f")" "$f"; done
malformed="$build/malformed"
rm -rf "$malformed"; mkdir -p "$malformed"
printf 'ab^cd^ef __ g' >"$malformed/unclosed"
printf '^^^^' >"$malformed/carets"
printf 'x^Unknown^frmFuzz..txtBuyer^y^N^..txtLegal^^^^z' >"$malformed/unknown-names"
printf '^f^99999^big ^f^-3^small' >"$malformed/font-size"
printf '^ml^999999^^mr^999999^margins past the page' >"$malformed/margins"
printf '^ls^0^^LineSpacingReduction^150^spacing' >"$malformed/spacing"
printf '^Columns^10000^^co^^columns' >"$malformed/columns"
printf '^txtVar*tf^frmFuzz..txtAmt^^chkVar*ck^frmFuzz..txtNone^' >"$malformed/variants"
printf '^fi^self^^fi^ping^^fi^missing^^fi^deep^^fi^../x^^fi^/etc/passwd^^RTFfile^raw.rtf^^RTFfile^..\\raw.rtf^^fi^SELF^' >"$malformed/includes"
printf '^ck^150   -150^^dl^1440    20^^dl^99999 20^^de^25^^ue^^^DoubleUe^^^ul^^^ul^Seller^^AddlTermsText^frmFuzz..txtWords^^AddlTermsText^frmFuzz..txtTerms^' >"$malformed/rules"
printf '^ConditionalPage^99999^^ConditionalPage^^^co^2^one^co^10^two^co^10^three^co^x^^Footer^^^Footer^Cancel^^FooterManual^x^^StartOverlay^^o^EndOverlay^^^LoadDoc^^^StartDoc^^after' >"$malformed/flow"
printf 'a\r\n^StartLineNumbering^^b\r\nc\r\n^EndLineNumbering^^d^SetStartLineNumberPF^^^GetStartLineNumberPF^^^laskdf^64^^laskdf^*62^^LineNumberMargin^l720 900^^LineNumberMargin^r^^EndNumPos^^^SetLineNumber^^^StartNum^450.5^^StartNum^^' >"$malformed/numbers"
printf '^UsrbLogo^^^PrintFormTitleBlock^x^^DrawPictureWidth^4in^^DrawPictureTop^720^^DrawPicture^^^ag^^^hg^^^lg^^^bk^6000^^bk2^x^^rv^s^T^rv^e^^v^1^T^v^e^^v^1A^T^v^2^' >"$malformed/logos"
printf '^ds^3^^dt^frmFuzz..txtAmount^^u^frmFuzz..txtBalanceDue^^u^frmFuzz..txtWords^^tf^frmFuzz..txtWords^^pr^frmFuzz..P^' >"$malformed/field-values"
printf '^pp^1^^cd^2^^cr^9^^tl^3^^kb^^ke^frmFuzz..chkTick^^ke^frmFuzz..chkTick^' >"$malformed/lines"
printf '^FontName^NoSuchFont^^tnrU^frmFuzz..txtWords^^r^^^tb^frmFuzz..txtBlock^^cs^frmFuzz..txtWords^^cn^c^^cs^frmFuzz..chkTick^^xo^s^^so^frmFuzz..txtAmount^' >"$malformed/fonts"
printf '^ui^brokername^^ui^addr1^^ui^BrokerName^^x^frmFuzz..chkTick^^x2^frmFuzz..chkTick^^xold^frmFuzz..chkTick^^SADFASDF^frmFuzz..chk1^^x^ ^' >"$malformed/firm-and-boxes"
printf '^yp^e^^y2^e^^RestorePos^^^gb^2^^gb^$^^gb^3^^gb^x^^PushUp^abc^^PushDown^-99999999^^GoToX^3 in^^GoToY^-1^^yp^s^' >"$malformed/positions"
printf '^bx^99999 99999 99999^^bx^1440  360   15^^InitialsCircle^1e9^^Tab^^^TabSet^x^^MoveX^&HFFFF^text ________ more^undl^^' >"$malformed/marks"
printf '^UserLineSpacing^frmFuzz..opt1^^fc^^bf^^MarburyEscrowSignature^txtBalanceDue^^PageHeight^^^MsgBox^^^sf^^rf^^t^^b^s^^i^s^^un^^' >"$malformed/styles-and-probes"
head -c 60000 /dev/zero | tr '\0' 'W' >"$malformed/long-word"
# A letter repeated for pages in a font about as wide as the line.
{ printf '^f^573^'; head -c 40000 /dev/zero | tr '\0' 'W'; } >"$malformed/huge-font-long-word"
# The same cut into lines just short of the most one line may wrap into.
{ printf '^f^573^'; for i in $(seq 20); do head -c 1999 /dev/zero | tr '\0' 'W'; printf '\r\n'; done; } \
  >"$malformed/huge-font-many-lines"
for f in "$malformed"/*; do markup_seed "$(basename "$f")" "$f"; done

# The Web Connector's calls, and QuickBooks' responses.
soap_seed() {
  local name="$1" method="$2" params="$3"
  printf '<?xml version="1.0" encoding="utf-8"?><soap:Envelope xmlns:soap="http://schemas.xmlsoap.org/soap/envelope/" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"><soap:Header/><soap:Body><%s xmlns="http://developer.intuit.com/">%s</%s></soap:Body></soap:Envelope>' \
    "$method" "$params" "$method" >"$seeds/soap_envelope_fuzz/$name"
}
soap_seed server-version serverVersion ''
soap_seed client-version clientVersion '<strVersion>2.3.0.36</strVersion>'
soap_seed authenticate authenticate '<strUserName>user</strUserName><strPassword>pw</strPassword>'
soap_seed send-request sendRequestXML '<ticket>abc</ticket><strHCPResponse></strHCPResponse><strCompanyFileName>C:\Co.QBW</strCompanyFileName><qbXMLCountry>US</qbXMLCountry><qbXMLMajorVers>13</qbXMLMajorVers><qbXMLMinorVers>0</qbXMLMinorVers>'
soap_seed receive-response receiveResponseXML '<ticket>abc</ticket><response>&lt;QBXML&gt;&lt;QBXMLMsgsRs/&gt;&lt;/QBXML&gt;</response><hresult/><message xsi:nil="true"/>'
soap_seed last-error getLastError '<ticket>abc</ticket>'
soap_seed close closeConnection '<ticket><![CDATA[abc]]></ticket>'
# Nested past the readers' limit (and just within it), in the header and in
# a response: refused, never a stack run out.
nest() { local n="$1" open="$2" close="$3"; for ((k = 0; k < n; k++)); do printf '%s' "$open"; done
         for ((k = 0; k < n; k++)); do printf '%s' "$close"; done; }
printf '<soap:Envelope xmlns:soap="http://schemas.xmlsoap.org/soap/envelope/"><soap:Header>%s</soap:Header><soap:Body><getLastError xmlns="http://developer.intuit.com/"><ticket>abc</ticket></getLastError></soap:Body></soap:Envelope>' \
  "$(nest 30 '<h>' '</h>')" >"$seeds/soap_envelope_fuzz/header-at-limit"
printf '<soap:Envelope xmlns:soap="http://schemas.xmlsoap.org/soap/envelope/"><soap:Header>%s</soap:Header><soap:Body><getLastError xmlns="http://developer.intuit.com/"/></soap:Body></soap:Envelope>' \
  "$(nest 8000 '<h>' '</h>')" >"$seeds/soap_envelope_fuzz/header-deep"
soap_seed response-deep receiveResponseXML "<ticket>abc</ticket><response>&lt;QBXML&gt;&lt;QBXMLMsgsRs&gt;$(nest 3000 '&lt;a&gt;' '&lt;/a&gt;')&lt;/QBXMLMsgsRs&gt;&lt;/QBXML&gt;</response>"
printf '<QBXML><QBXMLMsgsRs>%s</QBXMLMsgsRs></QBXML>' "$(nest 30 '<CheckRet>' '</CheckRet>')" \
  >"$seeds/qbxml_response_fuzz/nested-at-limit"
printf '<QBXML><QBXMLMsgsRs>%s</QBXMLMsgsRs></QBXML>' "$(nest 8000 '<a>' '</a>')" >"$seeds/qbxml_response_fuzz/nested-deep"
printf '%s' "$(nest 16000 '<a>' '')" >"$seeds/qbxml_response_fuzz/unclosed-deep"
cat >"$seeds/qbxml_response_fuzz/account" <<'QBXML'
<?xml version="1.0" ?><QBXML><QBXMLMsgsRs><AccountQueryRs requestID="1" statusCode="0" statusSeverity="Info" statusMessage="Status OK"><AccountRet><ListID>1</ListID><Name>Trust Account</Name><FullName>Trust Account</FullName><AccountType>Bank</AccountType><Balance>-1234.56</Balance></AccountRet></AccountQueryRs></QBXMLMsgsRs></QBXML>
QBXML
cat >"$seeds/qbxml_response_fuzz/checks" <<'QBXML'
<QBXML><QBXMLMsgsRs><CheckQueryRs requestID="4" statusCode="0" statusSeverity="Info" statusMessage="Status OK"><CheckRet><TxnID>1A-2B-1</TxnID><TxnDate>2026-12-14</TxnDate><AccountRef><FullName>Trust Account</FullName></AccountRef><PayeeEntityRef><FullName>Smith &amp; Sons</FullName></PayeeEntityRef><Memo>m</Memo><Amount>100.00</Amount><ExpenseLineRet><AccountRef><FullName>Settlement</FullName></AccountRef><Memo>l</Memo><Amount>100.00</Amount></ExpenseLineRet></CheckRet></CheckQueryRs><DepositQueryRs requestID="5" statusCode="1" statusSeverity="Info" statusMessage="No match"/></QBXMLMsgsRs></QBXML>
QBXML
cat >"$seeds/qbxml_response_fuzz/deposit" <<'QBXML'
<DepositRet><TxnID>9-9-9</TxnID><DepositToAccountRef><FullName>Trust Account</FullName></DepositToAccountRef><DepositTotal>5</DepositTotal><DepositLineRet><EntityRef><FullName>Buyer</FullName></EntityRef><AccountRef><FullName>Settlement</FullName></AccountRef><Amount>5</Amount></DepositLineRet></DepositRet>
QBXML

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
logs="$build/logs"
rm -rf "$logs"; mkdir -p "$logs"
run_target() {
  local target="$1" corpus="$build/corpus/$1" artifacts="$build/artifacts/$1/"
  local time="${time_of[$1]:-$seconds}"
  mkdir -p "$corpus" "$artifacts"
  {
    echo "=== $target: ${time}s"
    if "$build/$target" -max_total_time="$time" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
         -print_final_stats=1 -artifact_prefix="$artifacts" "$corpus" "$seeds/$target"; then
      echo "$target passed"
    else
      echo "$target FAILED (inputs kept in $artifacts)"
      return 1
    fi
  } >"$logs/$target.log" 2>&1
}
# As many at once as there are cores.
parallel="${BRINDLE_FUZZ_PARALLEL:-$(nproc)}"
status=0
for (( i = 0; i < ${#targets[@]}; i += parallel )); do
  round=("${targets[@]:i:parallel}")
  pids=()
  for target in "${round[@]}"; do
    run_target "$target" &
    pids+=($!)
  done
  for k in "${!round[@]}"; do
    wait "${pids[$k]}" || status=1
    cat "$logs/${round[$k]}.log"
  done
done
grep -h "FAILED" "$logs"/*.log >&2 || true
exit $status
