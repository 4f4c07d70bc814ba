; Shows the dialog of ask.dcl: the colours filled in as a list, what OK
; finds printed with the status the run ended with.
(defun ask-run (file / id status)
  (setq id (load_dialog file))
  (cond
    ((< id 0) (princ "ask: the dialog file cannot be loaded"))
    ((not (new_dialog "ask" id)) (princ "ask: no dialog named ask"))
    (t
     (start_list "colour")
     (mapcar 'add_list '("red" "green" "blue"))
     (end_list)
     (set_tile "colour" "1")
     (setq typed "" chosen "" kept "")
     (action_tile "accept"
       "(setq typed (get_tile \"name\") chosen (nth (atoi (get_tile \"colour\")) '(\"red\" \"green\" \"blue\")) kept (get_tile \"keep\")) (done_dialog 1)")
     (setq status (start_dialog))
     (unload_dialog id)
     (princ (strcat "ask: typed=[" typed "] chosen=[" chosen "] keep=[" kept "] status=" (itoa status)))))
  (princ))
