export { FormField, type FormFieldProps } from './form-field';
export { CodeField, CommitField, DateField, MoneyField, NumberField, PasswordField, PhoneField, SelectField, SwitchField, TextAreaField, TextField, Wide, type CommitRender, type FieldProps } from './fields';
export { dirtyNames } from './dirty';
