// tools/issuec/edition_style.cpp -- the text edition's style sheet, heading figures and script
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tools/issuec/edition.h"

namespace {

// The reader draws a line in 12 rows and a figure over 727 columns; the page scales both.
constexpr int FigureWidth = 727;

// Two decimals place a column well inside its own width: 249 of 726 gives 34.2975, written
// "34.30%". The decimal mark follows the C numeric locale, and CSS accepts only a point, so the
// program must keep the default "C" setting.
std::string Percent(double p)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f%%", p);
    return buf;
}

// Takes a row boundary, not a row: 0 is the top of the line, 12 its bottom, and row r lies between
// Row(r) and Row(r + 1). Row(3) is "25.00%" and Row(10) is "83.33%".
std::string Row(int r)
{
    return Percent(r * 100.0 / 12);
}

// Each mask entry is 0 or 1 and switches its channel off or on, so level 150 with {1, 1, 0} gives
// "rgb(150,150,0)". Nothing is clamped; callers keep the level within 0..255.
std::string Colour(int level, const int mask[3])
{
    char buf[40];
    std::snprintf(buf, sizeof buf, "rgb(%d,%d,%d)", level * mask[0], level * mask[1], level * mask[2]);
    return buf;
}

// The sine swings by 124 around 125, so the result stays within 1..249 and fits a colour channel
// without clamping. Rounding comes before the cast, which alone would cut downwards: t = 11 with k
// = 0.002 gives 127.73 and so 128.
int Rainbow(int t, double k)
{
    return int(std::nearbyint(std::sin(t * k) * 124 + 125));
}

// Writes the rules for .fig-1 to .fig-13: a white line, four ramps, the rainbow, then seven bars.
// The first six share a background one twelfth of the line high, set half a line down; the bars
// are left out of that shared rule because their gradient runs down the whole line. All of them
// count on the no-repeat that the sheet gives .fig, without which the thin strip would tile and
// fill the line.
std::string FigureRules()
{
    std::string css =
        ".fig-1,.fig-2,.fig-3,.fig-4,.fig-5,.fig-6{background-size:100% calc(var(--lh) / 12);"
        "background-position:0 calc(var(--lh) / 2)}\n"
        ".fig-1{background-image:linear-gradient(#fff,#fff)}\n";
    // Ramps rise by one level a column over 250 columns, hold, and fall over the last 248.
    static const int RampMasks[4][3] = {{1, 1, 1}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    // Columns count from 0, so the stops divide by last, 726, to put the final column at exactly
    // 100%. Column x of the rise has level x + 1, which reaches 250 at column 249. The fall starts
    // at 728 - 250 = column 478 and takes 248 steps to column 726.
    const int last = FigureWidth - 1, riseEnd = 249, fallStart = FigureWidth + 1 - 250;
    for (int k = 0; k < 4; ++k) {
        const int* m = RampMasks[k];
        // Four stops make one ramp, and the two equal ones in the middle hold the level flat. For
        // k = 0 they are rgb(1,1,1) at 0, rgb(250,250,250) at 34.30% and again at 65.84%, then
        // rgb(2,2,2) at 100%, since 250 - 248 is 2.
        css += ".fig-" + std::to_string(k + 2) + "{background-image:linear-gradient(to right," +
               Colour(1, m) + " 0," + Colour(250, m) + " " + Percent(riseEnd * 100.0 / last) + "," +
               Colour(250, m) + " " + Percent(fallStart * 100.0 / last) + "," +
               Colour(250 - (last - fallStart), m) + " 100%)}\n";
    }
    // The rainbow as the reader's first frame shows it, sampled every 11 columns.
    css += ".fig-6{background-image:linear-gradient(to right";
    // The end test stands inside the body so that the last column gets its stop before the loop
    // leaves. Here 726 is 66 steps of 11, giving 67 stops. The min matters once the width changes:
    // without it, a last column that is no multiple of 11 would be stepped over and the loop would
    // not end.
    for (int x = 0;; x = std::min(x + 11, last)) {
        char buf[64];
        // The channels follow the same wave at different speeds, so they start together at
        // rgb(125,125,125) and drift apart. Each stop brings its own leading comma, as the
        // gradient was opened with its direction alone. The longest stop has 25 characters, well
        // within the buffer.
        std::snprintf(buf, sizeof buf, ",rgb(%d,%d,%d) %s", Rainbow(x, 0.002), Rainbow(x, 0.003),
                      Rainbow(x, 0.001), Percent(x * 100.0 / last).c_str());
        css += buf;
        if (x == last)
            break;
    }
    css += ")}\n";
    // Bars: rows 3..9 of the line at 50, 100, 150, 200, 150, 100, 50.
    static const int BarMasks[7][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0},
                                       {1, 0, 1}, {0, 1, 1}, {1, 1, 1}};
    static const int Levels[7] = {50, 100, 150, 200, 150, 100, 50};
    for (int k = 0; k < 7; ++k) {
        // Each row is one colour with two positions, such as "rgb(50,0,0) 25.00% 33.33%" for the
        // first. A row ends at the very percentage where the next begins, so the colours meet in
        // hard edges instead of blending.
        css += ".fig-" + std::to_string(k + 7) + "{background-image:linear-gradient(transparent " + Row(3);
        for (int r = 0; r < 7; ++r)
            css += "," + Colour(Levels[r], BarMasks[k]) + " " + Row(3 + r) + " " + Row(4 + r);
        // The last coloured row is 9 and ends at Row(10); starting transparent at that same point
        // keeps the lower edge sharp too.
        css += ",transparent " + Row(10) + ")}\n";
    }
    return css;
}

const char* const Sheet = R"CSS(
:root{color-scheme:dark;--lh:1.125em}
*{box-sizing:border-box}
html{background:#101018;color:#fcfefc}
body{margin:0;padding:1rem .75rem 2rem;font:16px/1.5 "Quorvane Mono","DejaVu Sans Mono",monospace}
header,nav,main,footer{width:min(100%,81ch);margin-inline:auto}
a{color:inherit}
:focus-visible{outline:2px solid #fcfe7e;outline-offset:2px}
.skip{position:absolute;left:-100vw;top:0;background:#000;padding:.5rem 1ch}
.skip:focus{left:1rem;top:1rem}
h1{font-size:2rem;line-height:1.2;margin:0 0 .25rem;letter-spacing:.1em}
header p{margin:0 0 .75rem}
h2{font-size:1.25rem;line-height:1.3;margin:0}
nav{margin-top:1.5rem}
nav ol,nav ul{margin:.5rem 0 0;padding-left:4ch;columns:2 24ch}
nav ul{list-style:square}
nav li{padding:.1rem 0}
.head{display:flex;flex-wrap:wrap;align-items:center;justify-content:space-between;gap:.5rem 1rem;margin:2.5rem 0 .5rem}
.copy{font:inherit;font-size:.875rem;background:#000;color:#fcfe7e;border:1px solid #fcfe7e;padding:.3rem .8rem;cursor:pointer}
.copy:hover{background:#302f10}
.mark{margin-left:1ch;text-decoration:none;color:#8a8a9a}
.mark:hover{color:#fcfe7e}
.head .mark{margin-left:0;margin-right:auto}
h3 .mark{position:absolute;right:.5ch;top:0;font-size:14px;line-height:1}
.back{margin:.5rem 0 0;font-size:.875rem;text-align:right}
.page{background:#000;padding:.5ch 0;font-size:16px;line-height:var(--lh)}
.ln{white-space:pre}
.prose{margin:0;padding:0 .5ch 0 calc(var(--in,0ch) + .5ch);text-indent:calc(-1 * var(--hg,0ch))}
.prose .ln{white-space:normal}
.blank{height:var(--lh);padding:0 .5ch}
.gap{height:var(--lh)}
.wide,.rule,.banner,.box,.tbl{padding:0 .5ch;white-space:pre;overflow-x:auto;overflow-y:hidden;scrollbar-width:thin;scrollbar-color:#4a4a5a #000}
.rule{overflow:hidden}
.wide i,.page i{font-style:normal}
.page b{font-weight:inherit;display:inline-block;height:var(--lh);vertical-align:top;color:transparent}
h3{font:inherit;margin:0;position:relative}
.banner .word{position:absolute;inset:0;display:flex;align-items:center;justify-content:center;color:transparent;font-size:1.5em;letter-spacing:.2em;white-space:normal;text-align:center}
.lines{display:block}
.tbl{position:relative;overflow:visible}
.page table{border-collapse:collapse;border-spacing:0}
.page caption{text-align:left;white-space:pre}
.page caption .ln{display:block}
.page th,.page td{padding:0;font-weight:inherit;text-align:left;white-space:pre;vertical-align:top}
.page tr.gap td{height:var(--lh)}
.page .mark{position:absolute;right:0;top:0}
.fig{height:var(--lh);background-repeat:no-repeat}
.intro,.scroll,table.tunes{background:#000}
.intro{padding:1rem 1ch;text-align:center;line-height:1.4}
.il{margin:.6rem 0;color:#fff;letter-spacing:.05em}
.band{background:#fff;color:#000;margin:1.2rem 0}
.red{box-shadow:0 -3px #d55,0 -6px #a00,0 3px #d55,0 6px #a00}
.blue{box-shadow:0 -3px #55d,0 -6px #00a,0 3px #55d,0 6px #00a}
.iscroll{margin:1.25rem 0 0;color:#fff;text-align:left}
details{margin-top:.75rem}
summary{cursor:pointer;color:#fcfe7e;padding:.25rem 0}
table.tunes{border-collapse:collapse;width:100%}
.tunes th,.tunes td{text-align:left;padding:.3rem 1ch;border-bottom:1px solid #333}
.note{margin:.5rem 0}
.scroll{margin:0;padding:.5rem 1ch}
footer{margin-top:2.5rem;font-size:.875rem}
.status,.offscreen{position:absolute;width:1px;height:1px;overflow:hidden;clip-path:inset(50%);white-space:nowrap}
@media screen and (max-width:820px){
body{padding-inline:.5rem}
h1{font-size:1.5rem}
.page{font-size:14px;--lh:16px}
.prose{padding:0 1ch 0 calc(min(var(--in,0ch),4ch) + 1ch);text-indent:calc(-1 * min(var(--hg,0ch),3ch))}
.blank{height:calc(var(--lh) / 2)}
.art,.banner .lines{font-size:min(1em,calc((100vw - 2.5rem) / 48.5));line-height:1.125}
.art b,.banner b{height:1.125em}
.box .lines{display:none}
.box .offscreen{position:static;width:auto;height:auto;clip-path:none;white-space:normal;display:block;padding:.25em 1ch;border:2px double}
.tbl{white-space:normal;overflow:visible;padding:0 1ch}
.page table,.page tbody,.page tr,.page caption{display:block}
.page thead{position:absolute;width:1px;height:1px;overflow:hidden;clip-path:inset(50%)}
.page tr.frame,.page tr.gap,.page caption .ln:first-child{display:none}
.page caption{white-space:normal;font-weight:bold;padding:.25em 0}
.page caption .ln{white-space:normal}
.page table i,.page caption i{display:none}
.page tbody tr{padding:.3em 0;border-bottom:1px solid #2a2a34}
.page td{display:inline;white-space:normal}
.page td.e{display:none}
.page td+td:not(.e)::before{content:" \00b7  "}
.page td.n::after{content:" " attr(data-h)}
.page td:first-child{font-weight:bold}
.page .mark{position:static}
}
.in1{--in:1ch}.in2{--in:2ch}.in3{--in:3ch}.in4{--in:4ch}.in5{--in:5ch}.in6{--in:6ch}.in7{--in:7ch}.in8{--in:8ch}
.in9{--in:9ch}.in10{--in:10ch}.in11{--in:11ch}.in12{--in:12ch}.in13{--in:13ch}.in14{--in:14ch}.in15{--in:15ch}
.in16{--in:16ch}.in17{--in:17ch}.in18{--in:18ch}.in19{--in:19ch}.in20{--in:20ch}
.hg1{--hg:1ch}.hg2{--hg:2ch}.hg3{--hg:3ch}.hg4{--hg:4ch}.hg5{--hg:5ch}.hg6{--hg:6ch}.hg7{--hg:7ch}.hg8{--hg:8ch}
@media print{
@page{margin:14mm 12mm}
:root{color-scheme:light}
html,body,.page,.intro,.scroll,table.tunes,.band{background:#fff!important;color:#000}
body{font-size:11px;padding:0}
header,nav,main,footer{width:auto}
.page{font-size:11px}
.copy,.mark,.back,.skip,.status{display:none!important}
.wide,.rule,.banner,.box,.tbl{overflow:visible}
.page b{-webkit-print-color-adjust:exact;print-color-adjust:exact}
.banner .word{position:static;display:block;color:#000;font-size:1em;letter-spacing:.2em;text-align:center}
.fig{background:none!important;border-top:1px solid #888;height:calc(var(--lh) / 2);margin-top:calc(var(--lh) / 2)}
main>section,#intro,#tunes,#scroller{break-before:page}
.head{margin-top:0}
tr,.tbl,.wide,.art,.banner,.box,.prose,.intro,caption{break-inside:avoid}
h2,h3,.head{break-after:avoid}
.page thead{display:table-header-group}
summary{color:#000;list-style:none}
.il,.iscroll{color:#000}
.band{border:1px solid #000}
.red,.blue{box-shadow:none}
.tunes th,.tunes td{border-bottom-color:#999}
a{text-decoration:none}
}
)CSS";

}  // namespace

// The order decides ties: a tint or figure rule beats a sheet rule of equal specificity because it
// comes later, even one inside the print block. That is why the print rule for .fig needs
// !important to remove the backgrounds. The added newline keeps the tint rules apart from the
// first figure rule.
std::string EditionStyle(const std::string& tintRules)
{
    return std::string(Sheet) + tintRules + "\n" + FigureRules();
}

// Runs as soon as it is parsed and looks its elements up at once, so it must stand after them in
// the page. Copy buttons may start hidden; the script shows them. Each needs an enclosing section
// with an h2. Browsers offer navigator.clipboard only in secure contexts, so a missing or refused
// clipboard falls back to selecting a textarea, which is moved out of sight rather than
// undisplayed because it must be selectable. After printing, only the details that printing opened
// are closed again; those the visitor opened stay open.
const char* const EditionScript = R"JS((function () {
    var status = document.getElementById('status');
    // A section as plain text: its page lines, without the tag lines, one per line.
    function sectionText(section) {
        var lines = section.querySelectorAll('.page .ln');
        return Array.prototype.map.call(lines, function (l) { return l.textContent; }).join('\n') + '\n';
    }
    function copyBySelection(text) {
        var area = document.createElement('textarea');
        area.value = text;
        area.className = 'offscreen';
        area.setAttribute('readonly', '');
        document.body.appendChild(area);
        area.select();
        var ok = false;
        try { ok = document.execCommand('copy'); } catch (e) { ok = false; }
        document.body.removeChild(area);
        return ok;
    }
    // Block art and lines set in from the left are centred in their 80 columns: where they must
    // scroll, show their middle first.
    function centreArt() {
        document.querySelectorAll('.centred').forEach(function (art) {
            art.scrollLeft = (art.scrollWidth - art.clientWidth) / 2;
        });
    }
    // A box takes the keyboard's focus only while it is too wide for the view, so that its keys can
    // scroll it; then it is a named region.
    function focusWhereWide() {
        document.querySelectorAll('.wide, .tbl, .rule').forEach(function (box) {
            var wide = box.scrollWidth > box.clientWidth + 1 && getComputedStyle(box).overflowX === 'auto';
            if (wide === box.hasAttribute('tabindex'))
                return;
            if (!wide) {
                box.removeAttribute('tabindex');
                if (box.dataset.region)
                    box.removeAttribute('role'), box.removeAttribute('aria-label');
                return;
            }
            box.tabIndex = 0;
            if (!box.hasAttribute('role')) {
                var caption = box.querySelector('caption');
                box.dataset.region = '1';
                box.setAttribute('role', 'region');
                box.setAttribute('aria-label', (caption ? caption.textContent.replace(/[#\u2500-\u259f]/g, '').trim() + ', '
                                                        : '') + 'scrolls sideways');
            }
        });
    }
    function layout() { centreArt(); focusWhereWide(); }
    layout();
    window.addEventListener('resize', layout);
    if (document.fonts)
        document.fonts.ready.then(layout);
    // On paper the hidden door stands open.
    var opened = [];
    window.addEventListener('beforeprint', function () {
        document.querySelectorAll('details:not([open])').forEach(function (d) { d.open = true; opened.push(d); });
    });
    window.addEventListener('afterprint', function () {
        opened.forEach(function (d) { d.open = false; });
        opened = [];
    });
    document.querySelectorAll('button.copy').forEach(function (button) {
        button.hidden = false;
        button.addEventListener('click', function () {
            var section = button.closest('section');
            var text = sectionText(section);
            var name = section.querySelector('h2').textContent;
            function done() {
                status.textContent = name + ' copied as text.';
                button.textContent = 'Copied';
                setTimeout(function () { button.textContent = 'Copy this section'; }, 2000);
            }
            function failed() { status.textContent = 'The browser did not allow copying; select the text instead.'; }
            function fallback() { if (copyBySelection(text)) done(); else failed(); }
            if (navigator.clipboard && navigator.clipboard.writeText)
                navigator.clipboard.writeText(text).then(done, fallback);
            else
                fallback();
        });
    });
})();
)JS";
