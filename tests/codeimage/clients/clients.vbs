' SPDX-License-Identifier: MIT
' A VBScript client of Tavelock.CCodeGene: calls both methods by name and prints one
' line per case, its label and the result text. Kept as UTF-8; the test hands it to
' cscript in GBK, as Wine's script host reads a script in the ANSI code page. So every
' text here is one that GBK holds (and Wine's VBScript has no ChrW for the others).
Option Explicit

Dim gene
Set gene = CreateObject("Tavelock.CCodeGene")

Sub Show(label, result)
    WScript.Echo label & " " & result
End Sub

Show "ascii", gene.GetCodeImage("Hello World")
Show "empty", gene.GetCodeImage("")
Show "nothing", gene.GetCodeImage(Empty)
Show "chinese", gene.GetCodeImage("因公护照申请表")
Show "mixed", gene.GetCodeImage("护照No. E12345678，有效")
Show "controls", gene.GetCodeImage("a" & Chr(9) & "b" & Chr(13) & Chr(10) & "c")
Show "nul", gene.GetCodeImage("AB" & Chr(0) & "CD")
Show "toolong", gene.GetCodeImage(String(3000, "x"))
Show "b64", gene.GetCodeImageB("QUJD")
Show "b64gbk", gene.GetCodeImageB("0vK5q7uk1dXJ6sfrse0=")
Show "b64odd", gene.GetCodeImageB("QUJDR")
Show "b64zero", gene.GetCodeImageB("QQBC")
Show "b64cn", gene.GetCodeImageB("因QUJ")
Show "b64nul", gene.GetCodeImageB("QUJD" & Chr(0) & "QUJD")
