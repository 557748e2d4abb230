// SPDX-License-Identifier: MIT
// A JScript client of Tavelock.CCodeGene: the cases of clients.vbs, with the texts
// written as escapes, and one more that GBK cannot hold (a surrogate pair).
var gene = new ActiveXObject("Tavelock.CCodeGene");

function show(label, result) {
    WScript.Echo(label + " " + result);
}

show("ascii", gene.GetCodeImage("Hello World"));
show("empty", gene.GetCodeImage(""));
show("nothing", gene.GetCodeImage(undefined));
show("chinese", gene.GetCodeImage("\u56E0\u516C\u62A4\u7167\u7533\u8BF7\u8868"));
show("mixed", gene.GetCodeImage("\u62A4\u7167No. E12345678\uFF0C\u6709\u6548"));
show("controls", gene.GetCodeImage("a" + String.fromCharCode(9) + "b" + String.fromCharCode(13, 10) + "c"));
show("nul", gene.GetCodeImage("AB" + String.fromCharCode(0) + "CD"));
show("emoji", gene.GetCodeImage("x" + String.fromCharCode(0xD83D, 0xDE00)));
show("toolong", gene.GetCodeImage(new Array(3001).join("x")));
show("b64", gene.GetCodeImageB("QUJD"));
show("b64gbk", gene.GetCodeImageB("0vK5q7uk1dXJ6sfrse0="));
show("b64odd", gene.GetCodeImageB("QUJDR"));
show("b64zero", gene.GetCodeImageB("QQBC"));
show("b64cn", gene.GetCodeImageB("\u56E0QUJ"));
show("b64nul", gene.GetCodeImageB("QUJD" + String.fromCharCode(0) + "QUJD"));
