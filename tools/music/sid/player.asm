; The Quorvane music player: three voices, each reading an order list of
; patterns; instruments drive a wave/note program, pulse sweep, vibrato and
; the shared filter. init takes the song number (0..3) in A; play runs once
; per 50 Hz frame.

SID     = $d400
zp_pat  = $fb               ; pattern read pointer
zp_ol   = $fd               ; order list read pointer

; instrument columns (16 bytes an instrument)
IN_AD   = 0
IN_SR   = 1
IN_WAVE = 2                 ; start in the wave table
IN_PW   = 3                 ; pulse width / 16 at note start, 0 = keep
IN_PWS  = 4                 ; pulse sweep per frame, signed
IN_VDEL = 5                 ; vibrato delay in frames
IN_VDEP = 6                 ; vibrato depth: freq >> n, 0 = off
IN_FLAG = 7                 ; bit 0: hard restart
IN_FILT = 8                 ; 1 = voice goes through the filter
IN_RES  = 9                 ; resonance 0..15
IN_MODE = 10                ; $10 low, $20 band, $40 high pass
IN_FCUT = 11                ; cutoff at note start, 0 = let it run on
IN_FSPD = 12                ; cutoff sweep per frame, signed, 1/16 steps
IN_FMIN = 13
IN_FMAX = 14
IN_FBNC = 15                ; 1 = sweep bounces between min and max

init    jmp do_init
play    jmp do_play

do_init
        pha
        ldx #0
        lda #0
-       sta SID,x
        inx
        cpx #$19
        bne -
        ldx #vars_size
-       sta vars-1,x
        dex
        bne -
        pla
        sta song
        lda #$ff
        sta filtins
        lda #$0f
        sta fvol
        lda song
        asl
        asl
        asl
        tay
        lda songtab,y
        sta speed1
        sta curspeed
        lda songtab+1,y
        sta speed2
        ldx #0
-       lda songtab+2,y
        sta ol_lo,x
        lda songtab+3,y
        sta ol_hi,x
        lda #1
        sta rows,x
        sta dur,x
        lda #$fe
        sta gatemask,x
        sty tmp
        jsr nextpat
        ldy tmp
        iny
        iny
        inx
        cpx #3
        bne -
        rts

do_play
        lda tick
        bne +
        ldx #2
-       dec rows,x
        bne nofetch
        jsr fetch
nofetch dex
        bpl -
+
        ; the end of a note: hard restart two frames ahead, gate off one frame ahead
        lda curspeed
        sec
        sbc tick
        sta left
        ldx #2
-       lda rows,x
        cmp #1
        bne endnext
        lda left
        cmp #1
        beq gateoff
        cmp #2
        bne endnext
        ldy ins,x
        lda instruments+IN_FLAG,y
        and #1
        beq endnext
        ldy regoff,x
        lda #0
        sta SID+5,y
        sta SID+6,y
gateoff lda #$fe
        sta gatemask,x
endnext dex
        bpl -

        ldx #2
-       jsr update
        dex
        bpl -
        jsr filter

        inc tick
        lda tick
        cmp curspeed
        bne +
        lda #0
        sta tick
        lda rowpar
        eor #1
        sta rowpar
        tay
        lda speed1,y
        sta curspeed
+       rts

; read pattern bytes of voice X up to the next note or rest
fetch
        lda pat_lo,x
        sta zp_pat
        lda pat_hi,x
        sta zp_pat+1
        ldy #0
fnext   lda (zp_pat),y
        iny
        cmp #$60
        bcc fnote
        cmp #$80
        bcc fdur
        cmp #$a0
        bcc fins
        beq frest
        cmp #$b0
        bcc fnext
        cmp #$c0
        bcc fchord
        cmp #$ff
        bne fnext
        jsr nextpat
        jmp fetch
fdur    and #$1f
        clc
        adc #1
        sta dur,x
        jmp fnext
fins    and #$0f
        asl
        asl
        asl
        asl
        sta ins,x
        jmp fnext
fchord  and #$0f
        sty tmp
        tay
        lda chordtab,y
        sta arpstart,x
        ldy tmp
        jmp fnext
frest   lda #$fe
        sta gatemask,x
        jsr savepos
        jmp setrows
fnote   clc
        adc transp,x
        sta note,x
        jsr savepos
        jsr trigger
setrows lda dur,x
        sta rows,x
        rts

savepos tya
        clc
        adc zp_pat
        sta pat_lo,x
        lda zp_pat+1
        adc #0
        sta pat_hi,x
        rts

; move voice X to its next pattern (repeat, transpose and loop codes)
nextpat lda rep,x
        beq npadv
        dec rep,x
        lda curpat,x
        jmp npset
npadv   lda ol_lo,x
        sta zp_ol
        lda ol_hi,x
        sta zp_ol+1
        ldy ol_pos,x
nprd    lda (zp_ol),y
        iny
        cmp #$80
        bcc nppat
        cmp #$c0
        bcc nptr
        cmp #$e0
        bcc nprep
        lda (zp_ol),y
        tay
        jmp nprd
nptr    sec
        sbc #$a0
        sta transp,x
        jmp nprd
nprep   and #$1f
        sta rep,x
        jmp nprd
nppat   sta curpat,x
        tya
        sta ol_pos,x
        lda curpat,x
npset   tay
        lda pat_lo_tab,y
        sta pat_lo,x
        lda pat_hi_tab,y
        sta pat_hi,x
        rts

; start the note of voice X with its instrument
trigger ldy ins,x
        lda instruments+IN_WAVE,y
        sta wpos,x
        lda instruments+IN_PW,y
        beq +
        pha
        lsr
        lsr
        lsr
        lsr
        sta pw_hi,x
        pla
        asl
        asl
        asl
        asl
        sta pw_lo,x
        lda instruments+IN_PWS,y
        sta pws,x
+       lda instruments+IN_VDEL,y
        sta vibcnt,x
        lda instruments+IN_VDEP,y
        sta vdep,x
        lda #0
        sta vibpos,x
        lda arpstart,x
        sta arppos,x
        lda #$ff
        sta gatemask,x

        lda instruments+IN_FILT,y
        bne +
        jmp trnofilt
+
        lda instruments+IN_RES,y
        asl
        asl
        asl
        asl
        sta tmp
        lda froute
        and #$07
        ora voicebit,x
        ora tmp
        sta froute
        lda instruments+IN_MODE,y
        sta fmode
        lda instruments+IN_FCUT,y
        beq +
        sta cut_hi
        lda #0
        sta cut_lo
        beq trfload
+       cpy filtins             ; a running sweep keeps going while its instrument plays on
        beq tradsr
trfload sty filtins
        lda #0
        sta fspd_hi
        lda instruments+IN_FSPD,y
        sta fspd_lo
        bpl +
        dec fspd_hi
+       asl fspd_lo
        rol fspd_hi
        asl fspd_lo
        rol fspd_hi
        asl fspd_lo
        rol fspd_hi
        asl fspd_lo
        rol fspd_hi
        lda instruments+IN_FMIN,y
        sta fmin
        lda instruments+IN_FMAX,y
        sta fmax
        lda instruments+IN_FBNC,y
        sta fbnc
        lda cut_hi              ; a sweep taking over starts inside its range
        cmp fmin
        bcs +
        lda fmin
+       cmp fmax
        bcc +
        lda fmax
+       sta cut_hi
        jmp tradsr
trnofilt
        lda voicebit,x
        eor #$ff
        and froute
        sta froute
tradsr  lda instruments+IN_AD,y
        sta tmp
        lda instruments+IN_SR,y
        sta tmp2
        ldy regoff,x
        lda tmp
        sta SID+5,y
        lda tmp2
        sta SID+6,y
        rts

; one frame of voice X: wave program, arpeggio, vibrato, pulse, registers
update  ldy wpos,x
        lda wavetab,y
        cmp #$ff
        bne +
        lda wavetab+1,y
        tay
        lda wavetab,y
+       beq +
        sta wave,x
+       lda wavetab+1,y
        sta wnote,x
        iny
        iny
        tya
        sta wpos,x

        ldy arppos,x
        lda chords,y
        cmp #$ff
        bne +
        ldy arpstart,x
        lda chords,y
+       sta tmp
        iny
        tya
        sta arppos,x

        lda wnote,x
        bmi +
        clc
        adc note,x
        clc
        adc tmp
        jmp ++
+       and #$7f
+       cmp #95
        bcc +
        lda #94
+       tay
        lda freq_lo,y
        sta flo
        lda freq_hi,y
        sta fhi

        lda vdep,x
        beq novib
        lda vibcnt,x
        beq +
        dec vibcnt,x
        jmp novib
+       lda fhi
        sta dhi
        lda flo
        sta dlo
        ldy vdep,x
-       lsr dhi
        ror dlo
        dey
        bne -
        lda vibpos,x
        clc
        adc #1
        and #7
        sta vibpos,x
        tay
        lda vibshape,y
        beq novib
        bpl vadd
        cmp #$fe
        bne +
        asl dlo
        rol dhi
+       sec
        lda flo
        sbc dlo
        sta flo
        lda fhi
        sbc dhi
        sta fhi
        jmp novib
vadd    cmp #2
        bne +
        asl dlo
        rol dhi
+       clc
        lda flo
        adc dlo
        sta flo
        lda fhi
        adc dhi
        sta fhi
novib
        lda pws,x
        beq nopw
        ldy #0
        lda pws,x
        bpl +
        dey
+       clc
        adc pw_lo,x
        sta pw_lo,x
        tya
        adc pw_hi,x
        sta pw_hi,x
        lda pws,x
        bmi pwdown
        lda pw_hi,x
        cmp #$0e
        bcc nopw
        lda #$0e
        bne pwturn
pwdown  lda pw_hi,x
        cmp #$02
        bcs nopw
        lda #$02
pwturn  sta pw_hi,x
        lda #0
        sta pw_lo,x
        sec
        sbc pws,x
        sta pws,x
nopw
        ldy regoff,x
        lda flo
        sta SID+0,y
        lda fhi
        sta SID+1,y
        lda pw_lo,x
        sta SID+2,y
        lda pw_hi,x
        sta SID+3,y
        lda wave,x
        and gatemask,x
        sta SID+4,y
        rts

; cutoff sweep and the filter and volume registers
filter  lda fspd_lo
        ora fspd_hi
        beq fwrite
        clc
        lda cut_lo
        adc fspd_lo
        sta cut_lo
        lda cut_hi
        adc fspd_hi
        sta cut_hi
        lda fspd_hi
        bmi fdown
        lda cut_hi
        cmp fmax
        bcc fwrite
        lda fmax
        jmp fturn
fdown   lda cut_hi
        cmp fmin
        bcs fwrite
        lda fmin
fturn   sta cut_hi
        lda #0
        sta cut_lo
        lda fbnc
        bne +
        sta fspd_lo
        sta fspd_hi
        beq fwrite
+       sec
        lda #0
        sbc fspd_lo
        sta fspd_lo
        lda #0
        sbc fspd_hi
        sta fspd_hi
fwrite  lda cut_lo
        lsr
        lsr
        lsr
        lsr
        lsr
        sta SID+$15
        lda cut_hi
        sta SID+$16
        lda froute
        sta SID+$17
        lda fmode
        ora fvol
        sta SID+$18
        rts

regoff  .byte 0, 7, 14
voicebit .byte 1, 2, 4
vibshape .byte 0, 1, 2, 1, 0, $ff, $fe, $ff

; PAL frequency values of notes 0..94 (C0..As7), A4 = 440 Hz
freq_lo .for n = 0, n < 95, n += 1
        .byte <round(440.0 * 2.0 ** ((n - 57) / 12.0) * 16777216.0 / 985248.0)
        .next
freq_hi .for n = 0, n < 95, n += 1
        .byte >round(440.0 * 2.0 ** ((n - 57) / 12.0) * 16777216.0 / 985248.0)
        .next
