; Names for writing the music (see README.md for the data format).

        .include "notes.asm"

; pattern bytes
; $00-$5e note (plus the voice's transpose); $60-$7f length; $80-$8f instrument;
; $a0 rest; $b0-$bf chord; $ff end of pattern
L1      = $60               ; Ln: the following notes last n rows (1..32)
L2      = $61
L3      = $62
L4      = $63
L5      = $64
L6      = $65
L7      = $66
L8      = $67
L9      = $68
L10     = $69
L11     = $6a
L12     = $6b
L13     = $6c
L14     = $6d
L15     = $6e
L16     = $6f
L17     = $70
L18     = $71
L19     = $72
L20     = $73
L21     = $74
L22     = $75
L23     = $76
L24     = $77
L25     = $78
L26     = $79
L27     = $7a
L28     = $7b
L29     = $7c
L30     = $7d
L31     = $7e
L32     = $7f
RST     = $a0               ; gate off for the current length
END     = $ff

; order list bytes
; $00-$7f pattern; $80-$bf transpose (TR+n, n = -32..31); $c0-$df repeat
; (TIMES+n plays the next pattern n times); $ff pos: go on at byte pos
TR      = $a0
TIMES   = $bf
LOOP    = $ff

; waveforms for the wave table, gate bit set
TRI     = $11
SAW     = $21
PUL     = $41
NOI     = $81
KEEP    = $00               ; leave the waveform as it is
ABS     = $80               ; ABS+n: absolute note n instead of a relative one
JUMP    = $ff               ; JUMP, pos: go on at wave table entry pos

; instrument flags and filter modes
HR      = 1
LP      = $10
BP      = $20
HP      = $40

; #instr NAME, then 16 bytes: defines NAME as the pattern byte selecting it
instr   .segment
        .cerror * - instruments != 16 * len(INSL), "instrument before \1 is not 16 bytes"
\1      = $80 + len(INSL)
INSL    ::= INSL .. [*]
        .endm
INSL    := []

; #wprog NAME: NAME is the wave table position of the following entries
wprog   .segment
\1      = * - wavetab
        .cerror * - wavetab > 254, "wave table full"
        .endm

; #chord NAME: NAME is the pattern byte that plays the following note offsets
chord   .segment
\1      = $b0 + len(CHL)
CHL     ::= CHL .. [* - chords]
        .endm
CHL     := []

; #pattern NAME: NAME is the order list byte that plays the following pattern
pattern .segment
\1      = len(PATL)
PATL    ::= PATL .. [*]
        .endm
PATL    := []

; one instrument's 16 bytes; signed values (pulse and filter sweeps) may be negative
irow    .segment ad, sr, wav, pw, pws, vdel, vdep, flag, filt, res, mode, fcut, fspd, fmin, fmax, fbnc
        .byte \ad, \sr, \wav, \pw, \pws & $ff, \vdel, \vdep, \flag
        .byte \filt, \res, \mode, \fcut, \fspd & $ff, \fmin, \fmax, \fbnc
        .endm
