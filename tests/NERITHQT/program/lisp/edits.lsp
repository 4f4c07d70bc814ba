;;; EDITS changes entities the way shared programs do: ERASE and MOVE take
;;; entity names, and entmod takes a colour and a layer appended to a
;;; polyline's list (and a line's); the current layer cannot be frozen and
;;; an erased entity cannot be changed.

(defun C:EDITS (/ gone pl layer)
  (entmake '((0 . "LAYER") (100 . "AcDbSymbolTableRecord") (100 . "AcDbLayerTableRecord")
             (2 . "X") (70 . 0) (62 . 3) (6 . "Continuous")))
  (command "_.LINE" '(0 0) '(10 0) "")
  (setq gone (entlast))
  (command "_.ERASE" (entlast) "")
  (command "_.CIRCLE" '(0 0) 2)
  (command "_.MOVE" (entlast) "" '(0 0) '(50 0))
  (command "_.PLINE" '(0 10) '(10 10) '(10 20) "")
  (setq pl (entlast))
  (princ (strcat "\ncolour " (if (entmod (append (entget pl) '((62 . 1)))) "changed" "refused")))
  (princ (strcat "\nlayer " (if (entmod (append (entget pl) '((8 . "X")))) "changed" "refused")))
  (command "_.LINE" '(0 30) '(10 30) "")
  (entmod (append (entget (entlast)) '((62 . 1) (8 . "X"))))
  (princ (strcat "\nerased: " (vl-princ-to-string (entmod (list (cons -1 gone) '(62 . 2))))
                 " errno=" (itoa (getvar "ERRNO"))))
  (setq layer (entget (tblobjname "LAYER" (getvar "CLAYER"))))
  (princ (strcat "\nfreeze: " (vl-princ-to-string (entmod (subst '(70 . 1) (assoc 70 layer) layer)))
                 " errno=" (itoa (getvar "ERRNO"))))
  (princ (strcat "\nmenucmd=" (menucmd "M=$(+,1,2)") " year=" (menucmd "M=$(edtime,$(getvar,date),YYYY)")))
  (princ)
)
